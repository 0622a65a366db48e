// The Sun and the Moon as discs on the sky.
#pragma once

// Great-circle distance, degrees (0 to 180), between (latitude1, longitude1)
// and (latitude2, longitude2), all degrees: declination/right ascension or
// altitude/azimuth pairs.
double angular_separation(double latitude1, double longitude1,
                          double latitude2, double longitude2);

// Phase (magnitude): fraction of the Sun's diameter covered; negative while
// the discs are apart, 0 at external contact, moon/sun radius ratio with one
// disc inside the other. Radii and distance in one common angular unit.
double eclipse_phase(double sun_radius, double moon_radius, double distance);

// The magnitude of an eclipse for a Moon of two radii: moon_outer for the
// partial phase and its contacts, moon_inner (at most moon_outer) for the
// umbra and antumbra. Inside them (distance at most |sun - moon_inner|) the
// ratio moon_inner / sun, above 1 when total; outside, the Besselian
// magnitude (L1 - Delta) / (L1 + L2) taken on the sky, (sun + moon_outer -
// distance) / (2 sun + moon_outer - moon_inner): negative while the discs
// are apart, 0 at the outer contacts (to rounding), at most 1, and 1 at the
// inner contact of a total eclipse (the magnitude of J. Meeus, Elements of
// Solar Eclipses 1951-2200, 1989). With one radius it is eclipse_phase, to
// rounding. Radii and distance in one common angular unit.
double eclipse_magnitude(double sun_radius, double moon_outer, double moon_inner,
                         double distance);

// Fraction of the area of the Sun's disc covered by the Moon, 0 to 1.
double covered_area_fraction(double sun_radius, double moon_radius,
                             double distance);
