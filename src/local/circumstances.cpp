#include "local/circumstances.h"
