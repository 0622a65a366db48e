#include "ephem/fundamental_arguments.h"
