#include "app/daylight_scan.h"
