// Periodic perturbations of the Sun's longitude and distance by Venus,
// Jupiter and the Moon, and a long-period term.
#pragma once

#include "ephem/sun.h"

// `sun` with the corrections for jde (Julian Day, dynamical time) added:
// longitude + delta-lambda (degrees, the sum not reduced again) and
// radius_vector + delta-R (AU); latitude unchanged.
SunPosition solar_perturbations(SunPosition sun, double jde);
