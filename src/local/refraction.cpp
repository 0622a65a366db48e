#include "local/refraction.h"
