#include "ephem/solar_perturbations.h"
