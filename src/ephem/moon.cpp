#include "ephem/moon.h"
