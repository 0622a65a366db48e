#include "local/solvers.h"
