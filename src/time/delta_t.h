// Delta T = TD - UT: a parabola before 948, another from 948 to 1620, a
// table of yearly values from 1620 to 2004 (Bessel interpolation to fourth
// differences, tidal correction before 1955), a parabola after 2004.
#pragma once

// Delta T in seconds for jd, a Julian Day. Pure.
double delta_t_seconds(double jd);
