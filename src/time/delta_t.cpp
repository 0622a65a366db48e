#include "time/delta_t.h"
