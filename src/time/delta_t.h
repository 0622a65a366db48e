// Delta T = TD - UT: a parabola before 948, another from 948 to 1620, a
// table of yearly values from 1620 to 2004 (Bessel interpolation to fourth
// differences, tidal correction before 1955), a parabola after 2004.
//
// Valid range: any Julian Day; meant for -1000 to +4000. Accuracy, against
// the Delta T of the Swiss Ephemeris 2.10 (measured over the canon's
// eclipses, tools/accuracy): within seconds from 1620 to 2004 (median -3 s
// in 1600-1900, +2 s in 1900-2100; +56 s at 1620 itself), +14 s in the
// median over 900-1100, but the parabola after 2004 runs ahead (+94 s by
// 2097, +256 s in the median over 2100-2400) and before 948 it is some 875 s
// (15 min) smaller around -600. Before 1600 any Delta T is itself a model,
// uncertain by minutes.
#pragma once

// Delta T in seconds for jd, a Julian Day. Pure.
double delta_t_seconds(double jd);
