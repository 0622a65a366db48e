// Apparent geocentric places of the Sun and the Moon for the modern model,
// referred to the true equator and equinox of date (true_of_date.h: IAU
// 2006 precession, IAU 2000B nutation, from ERFA):
//   both theories corrected to the JPL ephemeris DE431 (de431_correction.h:
//   their secular drift taken out, on the J2000 ecliptic, before anything
//   else);
//   the Sun from every term of VSOP87B (vsop87_full.h), the geometric
//   direction -E of the Earth's heliocentric place corrected for the annual
//   aberration with the Earth's velocity (ERFA's eraAb, the full Lorentz
//   transformation); the light time is that of the heliocentric Sun, which
//   stays put in VSOP87's frame;
//   the Moon of ELP/MPP02 (elp_mpp02.h) on its mean ecliptic of J2000,
//   taken where it was one light time earlier, carried to the GCRS by the
//   IAU 2006 obliquity of J2000 and the frame bias and on to the true
//   equator of date.
//
// All angles are degrees; right ascension too, in [0, 360). Time is a Julian
// Day in dynamical time (TD). Pure functions: no state is kept between
// calls, so any number of threads may call them at once.
#pragma once

#include "ephem/coordinates.h"
#include "ephem/true_of_date.h"

struct ApparentSun {
    double longitude;  // apparent ecliptic longitude, degrees, [0, 360),
                       // true ecliptic and equinox of date
    double latitude;   // apparent ecliptic latitude, degrees (within about 1")
    double radius_au;  // geometric distance from the Earth's centre, AU
    EquatorialCoordinates equatorial;  // {declination, right ascension in
                                       // [0, 360)}, true equator of date
};

struct ApparentMoon {
    double longitude;    // apparent ecliptic longitude, degrees, [0, 360)
    double latitude;     // ecliptic latitude, degrees
    double distance_km;  // centre of the Earth to centre of the Moon
    double parallax;     // equatorial horizontal parallax, degrees
    EquatorialCoordinates equatorial;  // true equator and equinox of date
};

// The apparent Sun at jde, in the frame f of the same jde.
ApparentSun apparent_sun(double jde, const TrueOfDate& f);

// The apparent Moon at jde, in the frame f of the same jde.
ApparentMoon apparent_moon(double jde, const TrueOfDate& f);

// Everything one instant needs: the frame once, both bodies, and the
// apparent sidereal time's offset from the Earth rotation angle.
struct ApparentPlaces {
    TrueOfDate frame;
    ApparentSun sun;
    ApparentMoon moon;
    double sidereal_less_era_hours;  // frame.sidereal_less_era_hours
};
ApparentPlaces apparent_places(double jde);

// The apparent Sun over a short window, from three evaluations: at
// jde_center - half_width_days, jde_center and jde_center + half_width_days,
// each quantity fitted by the parabola through the three values (longitude
// and right ascension unwrapped across 0/360).
//
// Error against apparent_sun within the window (the third-derivative error
// of a parabola): measured at epochs -1000, 1000, 2000 and 4000 with
// half_width_days = 0.14, at most 3e-5" in longitude, declination and right
// ascension, 1e-5" in latitude and 1e-10 AU in R (the tests hold it to
// 5e-5", 2e-5", 1e-4", 2e-4" and 2e-10 AU); it grows as the cube of the
// half-width, to some 3e-3" at 0.7 day. Outside the window it extrapolates
// and degrades quickly.
struct QuadraticFit {
    double value;      // at the centre
    double slope;      // half the difference of the outer samples
    double curvature;  // half the second difference
};
struct SunInterpolator {
    double jde_center;
    double half_width_days;
    QuadraticFit longitude, latitude, radius_au, declination, right_ascension;
    // The frame's apparent sidereal time less the Earth rotation angle,
    // hours (true_of_date.h): a slow function of time whose parabola over
    // the window departs from it by less than 1e-9 h (the nutation's
    // shortest terms, 0.01" over 5.6 days, give 1e-3" at a half-width of
    // 0.7 day).
    QuadraticFit sidereal_less_era_hours;
};
SunInterpolator make_sun_interpolator(double jde_center, double half_width_days);
// The same where the caller holds the centre's apparent Sun already
// (apparent_sun at jde_center, as apparent_places gives it): two
// evaluations instead of three, bit for bit the same interpolator.
SunInterpolator sun_interpolator_about(const ApparentSun& centre, double jde_center,
                                       double half_width_days);
// The same with the centre's frame sidereal term supplied (from the
// TrueOfDate of jde_center): make_sun_interpolator and callers holding
// apparent_places of the centre use this one.
SunInterpolator sun_interpolator_about(const ApparentSun& centre, double centre_sidereal_less_era,
                                       double jde_center, double half_width_days);

// The interpolated sidereal term at jde, hours.
double interpolated_sidereal_less_era(const SunInterpolator& sun, double jde);

// The interpolated apparent Sun at jde, meant for
// |jde - jde_center| <= half_width_days. Longitude and right ascension are
// reduced to [0, 360).
ApparentSun interpolated_sun(const SunInterpolator& sun, double jde);
