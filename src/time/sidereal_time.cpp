// Local mean sidereal time of an instant at a longitude.
#include "time/sidereal_time.h"

#include <cmath>

#include "time/time_units.h"

// Greenwich mean sidereal time from the IAU 1982 expression for 0h UT
// (Aoki et al.), in hours, plus the elapsed UT scaled to sidereal time.

namespace {

// MJD = JD - 2400000.5.
constexpr double mjd_offset_days = 2400000.5;
// MJD of 2000 January 1.5 (J2000.0), the origin of T.
constexpr double j2000_mjd = 51544.5;

}  // namespace

double unit_fraction(double x) {
    const double f = x - std::trunc(x);  // carries the sign of x
    if (f < 0.0) return f + 1.0;
    return f;
}

double sidereal_time_hours(double jd_ut, double longitude_west_deg) {
    const double m = jd_ut - mjd_offset_days;
    // Before MJD 0 the truncation lands on the following midnight and ut is
    // negative; the expression below is linear in ut, so it still gives the
    // sidereal time of the instant.
    const double d0 = std::trunc(m);
    const double ut_hours = (m - d0) * hours_per_day;
    const double t = (d0 - j2000_mjd) / days_per_julian_century;
    // 6.697374558 h at J2000.0 0h UT; the bracket is the rest of the 0h UT
    // value in seconds of time; 1.0027379093 sidereal hours per solar hour.
    const double gmst_hours =
        6.697374558 + 1.0027379093 * ut_hours +
        ((8640184.812866 + (0.093104 - 6.2e-06 * t) * t) * t) / seconds_per_hour;
    return hours_per_day *
           unit_fraction((gmst_hours - longitude_west_deg / degrees_per_hour) / hours_per_day);
}
