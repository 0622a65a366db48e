// Apparent geocentric places of the Sun and the Moon for the modern model,
// after Jean Meeus, Astronomical Algorithms, 2nd ed. (1998): the ecliptic
// place of date plus the nutation in longitude (ch. 22), the Sun's annual
// aberration -20.4898" / R (ch. 25), and equatorial coordinates for the true
// obliquity (ch. 13). Also the equation of the equinoxes for apparent
// sidereal time (ch. 12), and a quadratic interpolator of the Sun over a
// short window.
//
// All angles are degrees; right ascension too, in [0, 360). Time is a Julian
// Day in dynamical time (TD). Accuracy: that of the ephemerides (elp_moon.h,
// vsop87_earth.h) plus the short nutation series (0.5" in longitude, 0.1" in
// obliquity, nutation.h). Pure functions: no state is kept between calls, so
// any number of threads may call them at once.
#pragma once

#include "ephem/coordinates.h"
#include "ephem/nutation.h"

// Whether the Sun is carried from VSOP87D's dynamical ecliptic to the FK5
// system (Meeus eq. 32.3: -0.09033" in longitude and +0.03916" (cos - sin) of
// a longitude in latitude). The modern model omits it: it is below a tenth of
// an arcsecond, inside the truncation error of the series.
enum class Fk5Correction { omitted, applied };

struct ApparentSun {
    double longitude;  // apparent ecliptic longitude, degrees, [0, 360)
    double latitude;   // ecliptic latitude, degrees (within about 1")
    double radius_au;  // distance from the Earth's centre, AU
    EquatorialCoordinates equatorial;  // {declination, right ascension in
                                       // [0, 360)} for the true obliquity
};

struct ApparentMoon {
    double longitude;    // apparent ecliptic longitude, degrees, [0, 360)
    double latitude;     // ecliptic latitude, degrees
    double distance_km;  // centre of the Earth to centre of the Moon
    double parallax;     // equatorial horizontal parallax, degrees
    EquatorialCoordinates equatorial;  // for the true obliquity
};

// The apparent Sun at jde, with the nutation n computed for the same jde.
// Meeus's example 25.b (JDE 2448908.5, full nutation, FK5 applied):
// apparent longitude 199 54' 21.818" (199.906061); the short nutation series
// puts this within 0.5" of it (0.12" measured).
ApparentSun apparent_sun(double jde, const Nutation& n, Fk5Correction fk5);

// The apparent Moon at jde, with the nutation n computed for the same jde.
// Meeus's example 47.a (JDE 2448724.5, full nutation): longitude 133.167265,
// right ascension 134.688470, declination 13.768368 (the short series: all
// within 0.12").
ApparentMoon apparent_moon(double jde, const Nutation& n);

// The equation of the equinoxes delta psi cos(epsilon), in HOURS of sidereal
// time: add it to the mean sidereal time (sidereal_time.h, hours) to get the
// apparent sidereal time. Between about -1.2e-4 and +1.2e-4 h (0.43 s).
double equation_of_equinoxes_hours(const Nutation& n);

// Everything one instant needs: the nutation once, both bodies, and the
// equation of the equinoxes.
struct ApparentPlaces {
    Nutation nutation;
    ApparentSun sun;
    ApparentMoon moon;
    double equation_of_equinoxes_hours;
};
ApparentPlaces apparent_places(double jde, Fk5Correction fk5);

// The apparent Sun over a short window, from three evaluations: at
// jde_center - half_width_days, jde_center and jde_center + half_width_days,
// each quantity fitted by the parabola through the three values (longitude
// and right ascension unwrapped across 0/360).
//
// Error against apparent_sun within the window, measured at epochs -1000,
// 1000, 2000 and 4000 with half_width_days = 0.14: at most 2e-5" in
// longitude, 1.3e-6" in latitude, 5e-5" in declination, 9e-5" in right
// ascension and 6e-11 AU in R (the third-derivative error of a parabola;
// the tests hold it to 5e-5", 5e-6", 1e-4", 2e-4" and 1e-10 AU). Outside the
// window it extrapolates and degrades quickly.
struct QuadraticFit {
    double value;      // at the centre
    double slope;      // half the difference of the outer samples
    double curvature;  // half the second difference
};
struct SunInterpolator {
    double jde_center;
    double half_width_days;
    QuadraticFit longitude, latitude, radius_au, declination, right_ascension;
};
SunInterpolator make_sun_interpolator(double jde_center, double half_width_days,
                                      Fk5Correction fk5);
// The same where the caller holds the centre's apparent Sun already
// (apparent_sun at jde_center with its nutation and the same fk5, as
// apparent_places gives it): two evaluations instead of three, bit for bit
// the same interpolator.
SunInterpolator sun_interpolator_about(const ApparentSun& centre, double jde_center,
                                       double half_width_days, Fk5Correction fk5);

// The interpolated apparent Sun at jde, meant for
// |jde - jde_center| <= half_width_days. Longitude and right ascension are
// reduced to [0, 360).
ApparentSun interpolated_sun(const SunInterpolator& sun, double jde);
