#include "ephem/sun.h"
