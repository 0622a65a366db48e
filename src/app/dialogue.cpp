#include "app/dialogue.h"
