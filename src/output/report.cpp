#include "output/report.h"

#include <cmath>

void write_report_header(std::FILE* report, const CanonSettings& settings,
                         EphemerisModel model) {
    const double latitude = settings.site.latitude;
    const double longitude = settings.site.longitude;
    // Longitudes are entered west positive; -0.0 and 0 count as north / west.
    std::fputs(model == EphemerisModel::modern
                   ? " LOCAL CIRCUMSTANCES OF SOLAR ECLIPSES (modern model)\n"
                   : " LOCAL CIRCUMSTANCES OF SOLAR ECLIPSES\n",
               report);
    std::fprintf(report,
                 "  for latitude %6.2f %s, longitude %6.2f %s.\n"
                 "  All eclipses with phase >= %5.3f.\n\n",
                 std::fabs(latitude), latitude < 0.0 ? "S" : "N",
                 std::fabs(longitude), longitude < 0.0 ? "E" : "W",
                 settings.least_phase);
    std::fprintf(report,
                 "===Date==== Dw TM,UT MeeusN ET-UT Phase Sun_%% Sra Lrad Dist HM AnM "
                 "TB,UT PhaB HB AnB TE,UT PhaE HE AnE\n");
}

void write_report_row(std::FILE* report, const ReportRow& row) {
    std::fprintf(report,
                 "%5d/%02d/%02d %2s %02d:%02d %6ld %5.1f %5.3f %5.1f %3.0f %4.0f %4.0f "
                 "%2.0f %3.0f %02d:%02d %4.2f %2.0f %3.0f %02d:%02d %4.2f %2.0f %3.0f\n",
                 row.year, row.month, row.day, weekday_names[row.weekday],
                 row.max_hour, row.max_minute, static_cast<long>(row.lunation),
                 row.delta_t_minutes, row.phase, row.covered_percent,
                 row.sun_radius_arcsec, row.moon_radius_arcsec, row.separation_arcsec,
                 row.max_altitude, row.max_angle, row.begin_hour, row.begin_minute,
                 row.begin_phase, row.begin_altitude, row.begin_angle, row.end_hour,
                 row.end_minute, row.end_phase, row.end_altitude, row.end_angle);
}
