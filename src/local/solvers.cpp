// Brent's root finder and minimiser.
#include "local/solvers.h"

double rounded_sum(double x, double y) { return x + y; }
