// Periodic terms of the Moon's latitude (44 sine terms), longitude (50 sine
// terms) and equatorial horizontal parallax (30 cosine terms), truncated
// lunar theory of Meeus's formulae for calculators.
//
// Arguments, all seven to every series: l_prime, m, m_prime, d, f are the
// Moon's mean longitude L', the Sun's mean anomaly M, the Moon's mean anomaly
// M', the mean elongation D and the argument of latitude F, in degrees (as
// the Moon's routine corrects them); e is the eccentricity factor E and e2
// its square, passed as its own argument. Pure functions.
#pragma once

// Sum B of the latitude terms, degrees. l_prime is not used.
double lunar_latitude_series(double l_prime, double m, double m_prime,
                             double d, double f, double e, double e2);
// The Moon's ecliptic longitude, L' + the sum of the longitude terms,
// reduced to [0, 360), degrees.
double lunar_longitude_series(double l_prime, double m, double m_prime,
                              double d, double f, double e, double e2);
// Equatorial horizontal parallax, 0.950724 + the sum of the cosine terms,
// degrees. l_prime is not used.
double lunar_parallax_series(double l_prime, double m, double m_prime,
                             double d, double f, double e, double e2);
