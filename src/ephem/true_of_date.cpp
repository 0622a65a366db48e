// The true equator and equinox of date and apparent sidereal time, from
// ERFA.
#include "ephem/true_of_date.h"

#include <erfa.h>
#include <erfam.h>

#include "ephem/numeric.h"
#include "time/j2000.h"
#include "time/time_units.h"

namespace {

// The rotation from VSOP87's mean dynamical ecliptic and equinox of J2000
// to the GCRS: Bretagnon and Francou's rotation of VSOP87 to the FK5 equator
// and equinox of J2000 (the readme of the VSOP87 files), then the rotation
// of the FK5 to the Hipparcos frame, which realises the ICRS (eraFk5hip,
// F. Mignard and M. Froeschle 2000).
struct EclipticToGcrs {
    double m[3][3];
};

constexpr double vsop87_to_fk5[3][3] = {
    {1.0, 0.000000440360, -0.000000190919},
    {-0.000000479966, 0.917482137087, -0.397776982902},
    {0.0, 0.397776982902, 0.917482137087}};

// The orientation of the Hipparcos frame in the FK5, as eraFk5hip takes it:
// the rotation vector (-19.9, -9.1, +22.9) mas. The rotation of a vector
// this small (1.2e-7 rad) is I - [w x] + (w w^T - |w|^2 I) / 2 to 1e-21.
constexpr double mas_to_rad = 4.84813681109535994e-9;
constexpr double w[3] = {-19.9 * mas_to_rad, -9.1 * mas_to_rad, 22.9 * mas_to_rad};

constexpr EclipticToGcrs ecliptic_to_gcrs() {
    const double w2 = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
    // eraRv2m's matrix rotates the frame: r = I - [w x]^T ... for a frame
    // rotation by w the vector's components take r[i][j] below.
    double fk5_to_hipparcos[3][3] = {
        {1.0, w[2], -w[1]}, {-w[2], 1.0, w[0]}, {w[1], -w[0], 1.0}};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            fk5_to_hipparcos[i][j] += 0.5 * (w[i] * w[j] - (i == j ? w2 : 0.0));
        }
    }
    EclipticToGcrs r{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k) sum += fk5_to_hipparcos[i][k] * vsop87_to_fk5[k][j];
            r.m[i][j] = sum;
        }
    }
    return r;
}

constexpr EclipticToGcrs to_gcrs = ecliptic_to_gcrs();

}  // namespace

TrueOfDate true_of_date(double jde) {
    // Two-part dates keep the precision of the Julian Day.
    const double date2 = jde - ERFA_DJ00;
    double gamb = 0.0;
    double phib = 0.0;
    double psib = 0.0;
    double epsa = 0.0;
    eraPfw06(ERFA_DJ00, date2, &gamb, &phib, &psib, &epsa);
    double dpsi = 0.0;
    double deps = 0.0;
    eraNut00b(ERFA_DJ00, date2, &dpsi, &deps);
    double npb[3][3];  // GCRS to the true equator and equinox of date
    eraFw2m(gamb, phib, psib + dpsi, epsa + deps, npb);
    double x = 0.0;
    double y = 0.0;
    eraBpn2xy(npb, &x, &y);
    const double s = eraS06(ERFA_DJ00, date2, x, y);
    const double equation_of_origins = eraEors(npb, s);

    TrueOfDate f{};
    // ERFA reads its matrix arguments only.
    eraRxr(npb, const_cast<double(*)[3]>(to_gcrs.m), f.from_j2000_ecliptic);
    // The frame bias: the Fukushima-Williams angles of J2000.
    double gamb0 = 0.0;
    double phib0 = 0.0;
    double psib0 = 0.0;
    double epsa0 = 0.0;
    eraPfw06(ERFA_DJ00, 0.0, &gamb0, &phib0, &psib0, &epsa0);
    double bias[3][3];
    eraFw2m(gamb0, phib0, psib0, epsa0, bias);
    double elp_to_gcrs[3][3];
    eraTr(bias, elp_to_gcrs);
    double ecliptic[3][3];
    eraIr(ecliptic);
    eraRx(-epsa0, ecliptic);
    double unbiased[3][3];
    eraRxr(elp_to_gcrs, ecliptic, unbiased);
    eraRxr(npb, unbiased, f.from_elp_j2000_ecliptic);
    f.true_obliquity_deg = (epsa + deps) * rad_to_deg;
    f.nutation_longitude_deg = dpsi * rad_to_deg;
    f.sidereal_less_era_hours = -equation_of_origins * rad_to_deg / degrees_per_hour;
    return f;
}

double earth_rotation_hours(double jd_ut) {
    // The day's whole part apart from its fraction keeps the angle's
    // precision (ERFA takes the two parts in either order).
    const double whole = static_cast<double>(static_cast<long long>(jd_ut));
    return eraEra00(whole, jd_ut - whole) * rad_to_deg / degrees_per_hour;
}

double apparent_local_sidereal_hours(double jd_ut, double sidereal_less_era_hours,
                                     double longitude_west_deg) {
    return earth_rotation_hours(jd_ut) + sidereal_less_era_hours -
           longitude_west_deg / degrees_per_hour;
}

void rotate(const double (&m)[3][3], const double (&x)[3], double (&out)[3]) {
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * x[0] + m[i][1] * x[1] + m[i][2] * x[2];
}
