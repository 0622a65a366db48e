#include "ephem/lunar_series.h"
