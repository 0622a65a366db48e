// The modern model's geometric geocentric Moon and Sun against the JPL DE431
// files (the Swiss Ephemeris library reading Debian's swe-standard-data), at
// every mean new moon of -1000..4000: one line per new moon with the
// differences, model minus DE431, on the ecliptic of J2000 of the Moon's
// series (longitude and latitude in arcseconds of arc, distance in km for the
// Moon and in 1e-9 AU for the Sun).
//
// Built by the build as measure_de431_places where libswe-dev is installed
// (build/tools/measure_de431_places), or by hand from a build directory B:
//   g++ -std=c++20 -O2 -ffp-contract=off -Isrc tools/de431_fit/measure_places.cpp
//       B/src/libumbrant_core.a -lswe -lerfa -lm -o measure_places
// Usage: measure_places [EPHE_DIR [N [corrected]]] > places.tsv
//   N 0 (or none): every mean new moon; "corrected": the theories with the
//   model's correction to DE431 (de431_correction.h) taken out, to check it.
#include <erfa.h>
#include <erfam.h>
#include <swephexp.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ephem/de431_correction.h"
#include "ephem/elp_mpp02.h"
#include "ephem/true_of_date.h"
#include "ephem/vsop87_full.h"
#include "time/j2000.h"

namespace {

constexpr double au_km = 149597870.7;
constexpr double arcsec_per_rad = 180.0 * 3600.0 / M_PI;

struct Frames {
    double gcrs_to_elp[3][3];  // GCRS to the series' ecliptic of J2000
    double npb[3][3];          // GCRS to the true equator of date
};

Frames frames(double jde) {
    Frames f{};
    double gamb, phib, psib, epsa;
    eraPfw06(ERFA_DJ00, 0.0, &gamb, &phib, &psib, &epsa);
    double bias[3][3];
    eraFw2m(gamb, phib, psib, epsa, bias);
    double r1[3][3];
    eraIr(r1);
    eraRx(epsa, r1);
    eraRxr(r1, bias, f.gcrs_to_elp);
    const double date2 = jde - ERFA_DJ00;
    eraPfw06(ERFA_DJ00, date2, &gamb, &phib, &psib, &epsa);
    double dpsi, deps;
    eraNut00b(ERFA_DJ00, date2, &dpsi, &deps);
    eraFw2m(gamb, phib, psib + dpsi, epsa + deps, f.npb);
    return f;
}

void mul(const double (&m)[3][3], const double* x, double* out) {
    for (int i = 0; i < 3; ++i) out[i] = m[i][0] * x[0] + m[i][1] * x[1] + m[i][2] * x[2];
}
void mul_t(const double (&m)[3][3], const double* x, double* out) {
    for (int i = 0; i < 3; ++i) out[i] = m[0][i] * x[0] + m[1][i] * x[1] + m[2][i] * x[2];
}

// Longitude and latitude (rad) and length of a vector.
void spherical(const double* v, double& lon, double& lat, double& r) {
    r = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    lon = std::atan2(v[1], v[0]);
    lat = std::asin(v[2] / r);
}

double wrap(double a) { return std::remainder(a, 2.0 * M_PI); }

}  // namespace

int main(int argc, char** argv) {
    char dir[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(argc > 1 ? argv[1] : dir);
    const int flags = SEFLG_SWIEPH | SEFLG_J2000 | SEFLG_ICRS | SEFLG_EQUATORIAL | SEFLG_XYZ |
                      SEFLG_TRUEPOS | SEFLG_NONUT;
    std::printf("jd_tt\tyear\tmoon_dlon\tmoon_dlat\tmoon_dr_km\tsun_dlon\tsun_dlat\tsun_dr_nau\n");
    // Every mean new moon, or with a count N, N instants spread evenly
    // over -1000..4000 by the golden ratio's fractional steps (every phase).
    const long count = argc > 2 ? std::atol(argv[2]) : 0;
    const bool corrected = argc > 3 && std::strcmp(argv[3], "corrected") == 0;
    const long first = count > 0 ? 0 : -37200;
    const long last = count > 0 ? count - 1 : 24800;
    for (long k = first; k <= last; ++k) {
        const double new_moon = 2451550.09766 + 29.530588861 * static_cast<double>(k);
        const double spread = 1355807.5 + 1826250.0 * std::fmod(0.6180339887498949 * static_cast<double>(k), 1.0);
        const double jde = count > 0 ? spread : new_moon;
        const double t = centuries_since_j2000(jde);
        const Frames f = frames(jde);
        const TrueOfDate tod = true_of_date(jde);
        char serr[256];
        double xm[6], xs[6];
        const int moon_flags = swe_calc(jde, SE_MOON, flags, xm, serr);
        const int sun_flags = moon_flags < 0 ? moon_flags : swe_calc(jde, SE_SUN, flags, xs, serr);
        if (moon_flags < 0 || sun_flags < 0) {
            std::fprintf(stderr, "measure_places: %s\n", serr);
            return 1;
        }
        // Without the files the library falls back on Moshier's ephemeris.
        if ((moon_flags & SEFLG_SWIEPH) == 0 || (sun_flags & SEFLG_SWIEPH) == 0) {
            std::fprintf(stderr, "measure_places: JD %.5f not read from the DE431 files\n", jde);
            return 1;
        }
        double de_moon[3], de_sun[3];
        for (int i = 0; i < 3; ++i) xm[i] *= au_km;
        mul(f.gcrs_to_elp, xm, de_moon);
        mul(f.gcrs_to_elp, xs, de_sun);
        const ElpMpp02Rectangular m = elp_mpp02_j2000_ecliptic(t);
        double model_moon[3] = {m.x_km, m.y_km, m.z_km};
        const EarthState e = earth_state(jde);
        double minus_earth[3] = {-e.position_au[0], -e.position_au[1], -e.position_au[2]};
        if (corrected) {
            const De431Offsets o = de431_offsets(t);
            remove_offsets(model_moon, o.moon_longitude_arcsec, o.moon_latitude_arcsec,
                           o.moon_distance_km);
            remove_offsets(minus_earth, o.sun_longitude_arcsec, 0.0, 0.0);
        }
        double of_date[3], gcrs[3], model_sun[3];
        mul(tod.from_j2000_ecliptic, minus_earth, of_date);
        mul_t(f.npb, of_date, gcrs);
        mul(f.gcrs_to_elp, gcrs, model_sun);
        double l1, b1, r1, l2, b2, r2, l3, b3, r3, l4, b4, r4;
        spherical(model_moon, l1, b1, r1);
        spherical(de_moon, l2, b2, r2);
        spherical(model_sun, l3, b3, r3);
        spherical(de_sun, l4, b4, r4);
        std::printf("%.5f\t%.2f\t%.5f\t%.5f\t%.5f\t%.5f\t%.5f\t%.3f\n", jde, 2000.0 + 100.0 * t,
                    wrap(l1 - l2) * std::cos(b2) * arcsec_per_rad, (b1 - b2) * arcsec_per_rad,
                    r1 - r2, wrap(l3 - l4) * std::cos(b4) * arcsec_per_rad,
                    (b3 - b4) * arcsec_per_rad, (r3 - r4) * 1e9);
    }
}
