// The modern model's frame of one instant, from ERFA (the IAU SOFA
// algorithms): IAU 2006 precession (Fukushima-Williams angles), IAU 2000B
// nutation, and Greenwich apparent sidereal time as the Earth rotation
// angle less the equation of the origins (IAU 2006 CIO locator s).
//
// IAU 2000B departs from 2000A by about 1 mas over 1995-2050 (McCarthy and
// Luzum 2003); measured with ERFA's eraNut00a against eraNut00b, by at most
// 0.011" in delta psi and 0.006" in delta epsilon over 1800-2400 and 0.55"
// and 0.29" at -1000 (2000B's planetary terms are a constant). Nutation turns
// the Sun and the Moon alike, so the eclipse feels it only through apparent
// sidereal time: 0.55" of the Earth's turn is 0.04 s of time, 15 m of a
// track. 2000A would cost some twenty times as much per instant. Pure
// functions: any number of threads may call them.
#pragma once

// The rotations and angles of one instant in dynamical time.
struct TrueOfDate {
    // Mean dynamical ecliptic and equinox of J2000 (the frame of VSOP87B
    // and of ELP/MPP02's J2000 ecliptic) to the true equator and equinox of
    // date: x toward the true equinox, z toward the celestial pole.
    double from_j2000_ecliptic[3][3];
    // ELP/MPP02's mean ecliptic and equinox of J2000 to the true equator
    // and equinox of date: about x by the IAU 2006 obliquity of J2000
    // (84381.406") to the mean equator of J2000, the inverse of the IAU 2006
    // frame bias to the GCRS, then the precession-nutation of date.
    double from_elp_j2000_ecliptic[3][3];
    double true_obliquity_deg;       // mean obliquity (IAU 2006) plus delta epsilon
    double nutation_longitude_deg;   // delta psi, IAU 2000B
    // Greenwich apparent sidereal time less the Earth rotation angle, hours
    // (minus the equation of the origins): a slow function of TT, about
    // -0.0012 h at J2000, changing by 0.0031 h a century.
    double sidereal_less_era_hours;
};

// The frame at jde, a Julian Day in dynamical time (TT), -1000..4000.
TrueOfDate true_of_date(double jde);

// The Earth rotation angle at jd_ut, a Julian Day in UT1, as hours of
// [0, 24): ERFA's eraEra00, the linear function of UT1 of IAU 2000.
double earth_rotation_hours(double jd_ut);

// The local apparent sidereal time, hours (not reduced): the Earth rotation
// angle at jd_ut plus sidereal_less_era_hours (from true_of_date of the
// same instant in TT), less the west-positive longitude.
double apparent_local_sidereal_hours(double jd_ut, double sidereal_less_era_hours,
                                     double longitude_west_deg);

// {x, y, z} rotated by m: m x.
void rotate(const double (&m)[3][3], const double (&x)[3], double (&out)[3]);
