#include "time/sidereal_time.h"
