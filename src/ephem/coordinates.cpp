#include "ephem/coordinates.h"
