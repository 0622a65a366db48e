// umbrant: a canon of the local circumstances of solar eclipses.
#include <cstdio>

#include "app/canon_run.h"

int main() { return run_canon(stdin, stdout, stderr); }
