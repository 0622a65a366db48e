#include "local/disc_geometry.h"
