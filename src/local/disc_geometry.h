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

// Fraction of the area of the Sun's disc covered by the Moon, 0 to 1.
double covered_area_fraction(double sun_radius, double moon_radius,
                             double distance);
