/* Records two fixtures of tests/data from the Swiss Ephemeris 2.10.03 with
 * its ephemeris files (the JPL DE431 ephemeris compressed, Debian's
 * libswe-dev and swe-standard-data, /usr/share/libswe/ephe):
 *
 *   central   tests/data/swetest_central_line.tsv: for every central solar
 *             eclipse of 1990-2045 (swe_sol_eclipse_when_glob), at its
 *             greatest eclipse (UT) and with the Swiss Ephemeris's own Delta
 *             T, the point that swe_sol_eclipse_where gives, and the point
 *             of the ground where the Swiss Ephemeris's topocentric Sun and
 *             Moon (swe_calc, SEFLG_TOPOCTR, sea level) have their centres
 *             together: the central line at that instant by the DE431
 *             places themselves. Newton's steps on latitude and longitude
 *             from the first point bring the separation below 1e-5".
 *             swe_sol_eclipse_where's own point lies up to 4.3" from
 *             central by those same places, most where the Sun is low,
 *             hence both. With the central phase's duration at the second
 *             point (swe_sol_eclipse_when_loc, second to third contact).
 *   elements  tests/data/swe_de431_elements.tsv: the Besselian elements x,
 *             y, d, mu, l1, l2 at the greatest eclipse (TT) of the first
 *             solar eclipse after every 1 January of -1990, -1890 ... 2910
 *             and of 1905, 1915 ... 2095, computed from the apparent places
 *             of the Sun and the Moon (swe_calc, SEFLG_EQUATORIAL: true
 *             equator and equinox of date) and the apparent sidereal time
 *             of the TT instant read as UT (ERFA's eraGst06a), with the
 *             formulas of the Explanatory Supplement (1961, ch. 9) and
 *             NASA's Moon radii k1 = 0.272488, k2 = 0.272281, the Sun's
 *             959.63" at 1 AU and the solar parallax 8.794".
 *
 *   cc -O2 tools/record_swe_eclipses.c -lswe -lerfa -lm -o /tmp/record_swe_eclipses
 *   /tmp/record_swe_eclipses central > tests/data/swetest_central_line.tsv
 *   /tmp/record_swe_eclipses elements > tests/data/swe_de431_elements.tsv
 *
 * Changes nothing else. */
#include <math.h>
#include <stdio.h>
#include <string.h>
#include <erfa.h>
#include <swephexp.h>

#define EPHE "/usr/share/libswe/ephe"
#define AU_KM 149597870.7
#define EARTH_KM 6378.14
static const double deg = M_PI / 180.0;

/* Topocentric separation of the centres, arcseconds, and its components
 * (east, north) on the sky, at jd (TT) from (lon, lat) at sea level. */
static double separation(double jde, double lon, double lat, double *east, double *north) {
    double s[6], m[6];
    char err[AS_MAXCH];
    const int32 flags = SEFLG_SWIEPH | SEFLG_EQUATORIAL | SEFLG_TOPOCTR;
    swe_set_topo(lon, lat, 0.0);
    swe_calc(jde, SE_SUN, flags, s, err);
    swe_calc(jde, SE_MOON, flags, m, err);
    double dra = m[0] - s[0];
    if (dra > 180.0) dra -= 360.0;
    if (dra < -180.0) dra += 360.0;
    *east = dra * cos(s[1] * deg) * 3600.0;
    *north = (m[1] - s[1]) * 3600.0;
    return hypot(*east, *north);
}

/* Where the centres are together at jde, from (lon, lat): Newton's steps
 * with the Jacobian by differences of 1e-4 degree. */
static void centres_together(double jde, double *lon, double *lat) {
    const double h = 1e-4;
    for (int i = 0; i < 20; ++i) {
        double e0, n0, e1, n1, e2, n2;
        if (separation(jde, *lon, *lat, &e0, &n0) < 1e-5) return;
        separation(jde, *lon + h, *lat, &e1, &n1);
        separation(jde, *lon, *lat + h, &e2, &n2);
        const double a = (e1 - e0) / h, b = (e2 - e0) / h;
        const double c = (n1 - n0) / h, d = (n2 - n0) / h;
        const double det = a * d - b * c;
        *lon -= (d * e0 - b * n0) / det;
        *lat -= (-c * e0 + a * n0) / det;
    }
}

static void central(void) {
    printf("# The central line at the greatest eclipse of every central solar eclipse\n");
    printf("# of 1990-2045, from the Swiss Ephemeris 2.10.03 with its ephemeris files\n");
    printf("# (DE431): Julian Day (UT) of greatest eclipse (swe_sol_eclipse_when_glob),\n");
    printf("# the Delta T used (s), the type; the point of swe_sol_eclipse_where\n");
    printf("# (longitude east, latitude, degrees); the point where the topocentric\n");
    printf("# Sun and Moon (swe_calc, SEFLG_TOPOCTR, sea level) have their centres\n");
    printf("# together at that instant, and the separation of the centres at the\n");
    printf("# first point (arcseconds); the central duration at the second point\n");
    printf("# (swe_sol_eclipse_when_loc, C2 to C3, s). Recorded by\n");
    printf("#   cc -O2 tools/record_swe_eclipses.c -lswe -lerfa -lm -o /tmp/record_swe_eclipses\n");
    printf("#   /tmp/record_swe_eclipses central\n");
    printf("jd_ut\tdelta_t_s\ttype\twhere_longitude_east\twhere_latitude\t"
           "longitude_east\tlatitude\twhere_separation_arcsec\tduration_s\n");
    char err[AS_MAXCH];
    const double end = swe_julday(2046, 1, 1, 0.0, SE_GREG_CAL);
    for (double start = swe_julday(1990, 1, 1, 0.0, SE_GREG_CAL);;) {
        double tret[10], geo[10], attr[20];
        const int32 type = swe_sol_eclipse_when_glob(start, SEFLG_SWIEPH, 0, tret, 0, err);
        if (type < 0 || tret[0] >= end) break;
        start = tret[0] + 1.0;
        if (!(type & SE_ECL_CENTRAL)) continue;
        const char *name = (type & SE_ECL_ANNULAR_TOTAL) ? "hybrid"
                           : (type & SE_ECL_TOTAL)       ? "total"
                                                         : "annular";
        const double jd = tret[0];
        const double delta_t = swe_deltat(jd);
        swe_sol_eclipse_where(jd, SEFLG_SWIEPH, geo, attr, err);
        double lon = geo[0], lat = geo[1], e, n;
        const double where_sep = separation(jd + delta_t, lon, lat, &e, &n);
        centres_together(jd + delta_t, &lon, &lat);
        double site[3] = {lon, lat, 0.0}, local[10], lattr[20];
        swe_sol_eclipse_when_loc(jd - 0.5, SEFLG_SWIEPH, site, local, lattr, 0, err);
        printf("%.8f\t%.4f\t%s\t%.7f\t%.7f\t%.7f\t%.7f\t%.3f\t%.3f\n", jd, delta_t * 86400.0, name,
               geo[0], geo[1], lon, lat, where_sep, (local[3] - local[2]) * 86400.0);
    }
}

/* The elements at jde from the Swiss Ephemeris's apparent places. */
static void elements_at(double jde) {
    double s[6], m[6];
    char err[AS_MAXCH];
    const int32 flags = SEFLG_SWIEPH | SEFLG_EQUATORIAL;
    swe_calc(jde, SE_SUN, flags, s, err);
    swe_calc(jde, SE_MOON, flags, m, err);
    const double k1 = 0.272488, k2 = 0.272281;
    const double sun_radius = sin(959.63 / 3600.0 * deg) / sin(8.794 / 3600.0 * deg);
    /* The Sun's distance in Earth radii with the solar parallax of the Sun's
     * radius, as the elements take it; the Moon's with the Earth's radius. */
    const double rs = s[2] / sin(8.794 / 3600.0 * deg), rm = m[2] * AU_KM / EARTH_KM;
    const double sx = rs * cos(s[1] * deg) * cos(s[0] * deg), sy = rs * cos(s[1] * deg) * sin(s[0] * deg),
                 sz = rs * sin(s[1] * deg);
    const double mx = rm * cos(m[1] * deg) * cos(m[0] * deg), my = rm * cos(m[1] * deg) * sin(m[0] * deg),
                 mz = rm * sin(m[1] * deg);
    const double gx = sx - mx, gy = sy - my, gz = sz - mz;
    const double g = sqrt(gx * gx + gy * gy + gz * gz);
    const double a = atan2(gy, gx), d = asin(gz / g);
    const double dec = m[1] * deg, ha = m[0] * deg - a;
    const double x = rm * cos(dec) * sin(ha);
    const double y = rm * (sin(dec) * cos(d) - cos(dec) * sin(d) * cos(ha));
    const double z = rm * (sin(dec) * sin(d) + cos(dec) * cos(d) * cos(ha));
    const double sf1 = (sun_radius + k1) / g, sf2 = (sun_radius - k2) / g;
    const double cf1 = sqrt(1.0 - sf1 * sf1), cf2 = sqrt(1.0 - sf2 * sf2);
    const double l1 = z * sf1 / cf1 + k1 / cf1, l2 = z * sf2 / cf2 - k2 / cf2;
    /* Greenwich apparent sidereal time (IAU 2006/2000A, ERFA) of the TT
     * instant read as UT: swe_sidtime's own long-term sidereal time parts
     * from it by 0.37 degree at -1990, which is no matter of the DE431
     * places. */
    const double mu = swe_degnorm(eraGst06a(jde, 0.0, jde, 0.0) / deg - a / deg);
    printf("%.8f\t%.8f\t%.8f\t%.8f\t%.7f\t%.8f\t%.8f\n", jde, x, y, d / deg, mu, l1, l2);
}

static void elements(void) {
    printf("# Besselian elements at the greatest eclipse (TT) of the first solar eclipse\n");
    printf("# after 1 January of -1990, -1890 ... 2910 and of 1905, 1915 ... 2095, from\n");
    printf("# the Swiss Ephemeris 2.10.03 with its ephemeris files (DE431): apparent\n");
    printf("# places of date (swe_calc, SEFLG_EQUATORIAL), the apparent sidereal time of\n");
    printf("# the TT instant read as UT (ERFA eraGst06a), k1 = 0.272488, k2 = 0.272281, the\n");
    printf("# Sun's radius 959.63\" and distance at 1 AU by the solar parallax 8.794\". x, y,\n");
    printf("# l1, l2 in Earth radii (the Moon's distance with 6378.14 km), d and mu in degrees.\n");
    printf("# Recorded by\n");
    printf("#   cc -O2 tools/record_swe_eclipses.c -lswe -lerfa -lm -o /tmp/record_swe_eclipses\n");
    printf("#   /tmp/record_swe_eclipses elements\n");
    printf("jd_tt\tx\ty\td_deg\tmu_deg\tl1\tl2\n");
    char err[AS_MAXCH];
    int years[80], count = 0;
    for (int y = -1990; y <= 2910; y += 100) years[count++] = y;
    for (int y = 1905; y <= 2095; y += 10) years[count++] = y;
    for (int i = 0; i < count; ++i) {
        const int gregorian = years[i] >= 1583;
        double tret[10];
        const double start = swe_julday(years[i], 1, 1, 0.0, gregorian ? SE_GREG_CAL : SE_JUL_CAL);
        if (swe_sol_eclipse_when_glob(start, SEFLG_SWIEPH, 0, tret, 0, err) < 0) continue;
        elements_at(tret[0] + swe_deltat(tret[0]));
    }
}

int main(int argc, char **argv) {
    swe_set_ephe_path(EPHE);
    if (argc == 2 && strcmp(argv[1], "central") == 0) {
        central();
    } else if (argc == 2 && strcmp(argv[1], "elements") == 0) {
        elements();
    } else {
        fprintf(stderr, "usage: record_swe_eclipses central|elements\n");
        return 2;
    }
    swe_close();
    return 0;
}
