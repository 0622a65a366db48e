/* The local circumstances of one solar eclipse from the Swiss Ephemeris
 * reading the JPL DE431 files, at a Delta T given for each eclipse.
 *
 * Reads lines "KEY JD_START DELTA_T_S LAT LON ELEVATION_M" (JD of UT, the
 * search starts there; Delta T TT - UT in seconds; latitude north and
 * longitude east in degrees; metres above sea level) and writes for each
 * "KEY FLAGS MAX C1 C2 C3 C4 MAGNITUDE ALT_C1 ALT_MAX ALT_C4": the return
 * flags of swe_sol_eclipse_when_loc (SE_ECL_TOTAL, SE_ECL_1ST_VISIBLE ...),
 * the Julian Days (UT) of greatest eclipse and the four contacts (0 where
 * there is none), the magnitude at greatest eclipse (attr[0], the fraction
 * of the Sun's diameter covered, the ratio of the diameters in a central
 * phase) and the Sun's true (geometric) altitude in degrees at C1, greatest
 * eclipse and C4 from swe_sol_eclipse_how. The contacts are geometric:
 * no refraction enters them.
 *
 * Build: cc -O2 -o contacts contacts.c -lswe -lm (Debian libswe-dev).
 * Usage: contacts EPHE_DIR < queries > answers
 */
#include <stdio.h>
#include <string.h>
#include <swephexp.h>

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
    char key[256];
    double jd_start, delta_t_s, lat, lon, elevation;
    while (scanf("%255s %lf %lf %lf %lf %lf", key, &jd_start, &delta_t_s, &lat, &lon,
                 &elevation) == 6) {
        /* Delta T in days, for every instant of this eclipse. */
        swe_set_delta_t_userdef(delta_t_s / 86400.0);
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
        double tret[10] = {0}, attr[20] = {0};
        char serr[AS_MAXCH] = "";
        const int flags =
            swe_sol_eclipse_when_loc(jd_start, SEFLG_SWIEPH, geopos, tret, attr, 0, serr);
        if (flags < 0) {
            fprintf(stderr, "contacts: %s: %s\n", key, serr);
            return 1;
        }
        printf("%s %d %.8f %.8f %.8f %.8f %.8f %.6f %.4f %.4f %.4f\n", key, flags, tret[0],
               tret[1], tret[2], tret[3], tret[4], attr[0], sun_altitude(tret[1], geopos),
               sun_altitude(tret[0], geopos), sun_altitude(tret[4], geopos));
    }
    swe_close();
    return 0;
}
