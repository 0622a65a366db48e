#include "app/answer_parsing.h"
