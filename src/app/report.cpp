#include "app/report.h"
