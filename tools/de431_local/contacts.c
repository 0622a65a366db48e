/* The local circumstances of one solar eclipse from the Swiss Ephemeris
 * reading the JPL DE431 files, at a Delta T given for each eclipse.
 *
 * Reads lines "KEY JD_START DELTA_T_S LAT LON ELEVATION_M" (JD of UT, the
 * search starts there; Delta T TT - UT in seconds; latitude north and
 * longitude east in degrees; metres above sea level) and writes for each
 * "KEY FLAGS MAX C1 C2 C3 C4 MAGNITUDE ALT_C1 ALT_MAX ALT_C4 C1_OWN C4_OWN
 * C1_K C4_K": the return
 * flags of swe_sol_eclipse_when_loc (SE_ECL_TOTAL, SE_ECL_1ST_VISIBLE ...),
 * the Julian Days (UT) of greatest eclipse and the four contacts (0 where
 * there is none), the magnitude at greatest eclipse (attr[0], the fraction
 * of the Sun's diameter covered, the ratio of the diameters in a central
 * phase) and the Sun's true (geometric) altitude in degrees at C1, greatest
 * eclipse and C4 from swe_sol_eclipse_how; then C1 and C4 found again by
 * contact_near on the library's topocentric places, with the library's
 * lunar radius (a check of the search) and with umbrant's (k = 0.272476).
 * The contacts are geometric: no refraction enters them.
 *
 * The Earth's orientation follows the same conventions as umbrant's modern
 * model, so that what differs is the ephemeris (DE431 against ELP/MPP02 and
 * VSOP87) and the geometry: IAU 2006 precession and frame bias, IAU 2000B
 * nutation and the IAU 2006 sidereal time (swe_set_astro_models
 * "0,8,8,4,3,0,0,2"). The library's default sidereal time away from
 * 1850-2050 is its own long-term extension, which departs from the IAU
 * 2006 one (ERFA's eraGst06a) by 37" at 1000, 92" at 3000, 370" at 3938
 * and 776" at -1000 while the places of date agree within 1-3"; that
 * turns the Earth under the shadow as a different Delta T would (25 s of
 * time at 3938) and moved the contacts by up to 15 s at the program's Delta T.
 * Delta T itself is defined through the IAU relation of UT1 and the Earth's
 * rotation.
 *
 * Build: cc -O2 -o contacts contacts.c -lswe -lm (Debian libswe-dev).
 * Usage: contacts EPHE_DIR < queries > answers
 */
#include <stdio.h>
#include <math.h>
#include <string.h>
#include <swephexp.h>

/* Earth's equatorial radius and the Sun's radius as the library takes them
 * (km), and the Moon's radius of umbrant's outer contacts, k = 0.272476
 * Earth radii. */
static const double earth_radius_km = 6378.1366;
static const double sun_radius_km = 696000.0;
static const double program_moon_k = 0.272476;
static const double au_km = 149597870.7;
/* The library's Moon, 1738.15 km: measured from swe_sol_eclipse_how at its
 * own C1 (the separation over 1 + the ratio of the diameters gives the
 * Sun's 696000 km exactly and this), and the search below with it finds
 * the library's C1 and C4 within 0.001 s. */
static const double library_moon_k = 1738.15 / 6378.1366;
static const double deg = 0.017453292519943295;

/* The gap between the limbs at jd_ut, degrees: the topocentric distance of
 * the centres less the sum of the apparent radii, each radius asin(R / D)
 * from the body's topocentric distance D, the Moon's R = moon_k Earth
 * radii. Negative while the discs overlap. The cosine formula for the
 * separation is good to 1e-8 deg at the half degree of an outer contact. */
static double limb_gap(double jd_ut, double moon_k) {
    double sun[6], moon[6];
    char serr[AS_MAXCH];
    const int flags = SEFLG_SWIEPH | SEFLG_TOPOCTR | SEFLG_EQUATORIAL;
    swe_calc_ut(jd_ut, SE_SUN, flags, sun, serr);
    swe_calc_ut(jd_ut, SE_MOON, flags, moon, serr);
    const double c = sin(sun[1] * deg) * sin(moon[1] * deg) +
                     cos(sun[1] * deg) * cos(moon[1] * deg) * cos((sun[0] - moon[0]) * deg);
    const double separation = acos(c > 1.0 ? 1.0 : c) / deg;
    const double rs = asin(sun_radius_km / (sun[2] * au_km)) / deg;
    const double rm = asin(moon_k * earth_radius_km / (moon[2] * au_km)) / deg;
    return separation - rs - rm;
}

/* The instant near jd_ut where the limbs touch for a Moon of moon_k Earth
 * radii: the secant method from jd_ut and jd_ut + 1 s, to 1e-9 day. */
static double contact_near(double jd_ut, double moon_k) {
    double t0 = jd_ut, t1 = jd_ut + 1.0 / 86400.0;
    double f0 = limb_gap(t0, moon_k), f1 = limb_gap(t1, moon_k);
    for (int i = 0; i < 30 && f1 != f0 && fabs(t1 - t0) > 1e-9; ++i) {
        const double t2 = t1 - f1 * (t1 - t0) / (f1 - f0);
        t0 = t1;
        f0 = f1;
        t1 = t2;
        f1 = limb_gap(t1, moon_k);
    }
    return t1;
}

static double sun_altitude(double jd_ut, double *geopos) {
    double attr[20] = {0};
    char serr[AS_MAXCH];
    swe_sol_eclipse_how(jd_ut, SEFLG_SWIEPH, geopos, attr, serr);
    return attr[5];
}

int main(int argc, char **argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: contacts EPHE_DIR < queries\n");
        return 2;
    }
    swe_set_ephe_path(argv[1]);
    /* The models take effect once the library has been initialised by a
     * first computation. */
    double first[6];
    char why[AS_MAXCH] = "";
    swe_calc(2451545.0, SE_SUN, SEFLG_SWIEPH, first, why);
    char models[] = "0,8,8,4,3,0,0,2";
    swe_set_astro_models(models, SEFLG_SWIEPH);
    char key[256];
    double jd_start, delta_t_s, lat, lon, elevation;
    char serr_unused[AS_MAXCH];
    while (scanf("%255s %lf %lf %lf %lf %lf", key, &jd_start, &delta_t_s, &lat, &lon,
                 &elevation) == 6) {
        /* Delta T in days, for every instant of this eclipse. */
        swe_set_delta_t_userdef(delta_t_s / 86400.0);
        if (swe_deltat_ex(jd_start, SEFLG_SWIEPH, serr_unused) != delta_t_s / 86400.0) {
            fprintf(stderr, "contacts: %s: Delta T not taken\n", key);
            return 1;
        }
        /* The library falls back to Moshier's ephemeris without the files:
         * refuse that rather than record it. */
        double xx[6];
        const int bodies[2] = {SE_SUN, SE_MOON};
        for (int i = 0; i < 2; ++i) {
            char why[AS_MAXCH] = "";
            const int got = swe_calc_ut(jd_start, bodies[i], SEFLG_SWIEPH, xx, why);
            if (got < 0 || (got & SEFLG_SWIEPH) == 0) {
                fprintf(stderr, "contacts: %s: no ephemeris file for JD %.1f in %s: %s\n",
                        key, jd_start, argv[1], why);
                return 1;
            }
        }
        double geopos[3] = {lon, lat, elevation};
        swe_set_topo(lon, lat, elevation);
        double tret[10] = {0}, attr[20] = {0};
        char serr[AS_MAXCH] = "";
        const int flags =
            swe_sol_eclipse_when_loc(jd_start, SEFLG_SWIEPH, geopos, tret, attr, 0, serr);
        if (flags < 0) {
            fprintf(stderr, "contacts: %s: %s\n", key, serr);
            return 1;
        }
        printf("%s %d %.8f %.8f %.8f %.8f %.8f %.6f %.4f %.4f %.4f %.8f %.8f %.8f %.8f\n", key,
               flags, tret[0], tret[1], tret[2], tret[3], tret[4], attr[0],
               sun_altitude(tret[1], geopos), sun_altitude(tret[0], geopos),
               sun_altitude(tret[4], geopos), contact_near(tret[1], library_moon_k),
               contact_near(tret[4], library_moon_k), contact_near(tret[1], program_moon_k),
               contact_near(tret[4], program_moon_k));
    }
    swe_close();
    return 0;
}
