#include "app/canon_run.h"
