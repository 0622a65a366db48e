// The text report "umbrant.txt" appended to a string.
#include "output/report.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "output/report_row.h"

namespace {

// Appends what std::printf would write for the format and the arguments.
[[gnu::format(printf, 2, 3)]] void append_printf(std::string& text, const char* format, ...) {
    // Every line of the report fits the buffer; a longer text is formatted
    // a second time straight into the string.
    char line[256];
    std::va_list arguments;
    va_start(arguments, format);
    std::va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (length > 0 && static_cast<std::size_t>(length) < sizeof line) {
        text.append(line, static_cast<std::size_t>(length));
    } else if (length > 0) {
        const std::size_t start = text.size();
        text.resize(start + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data() + start, static_cast<std::size_t>(length) + 1, format, again);
        text.resize(start + static_cast<std::size_t>(length));
    }
    va_end(again);
}

}  // namespace

void append_report_header(std::string& text, const CanonSettings& settings,
                          EphemerisModel model) {
    const double latitude = settings.site.latitude;
    const double longitude = settings.site.longitude;
    // Longitudes are entered west positive; -0.0 and 0 count as north / west.
    text += model == EphemerisModel::modern
                ? " LOCAL CIRCUMSTANCES OF SOLAR ECLIPSES (modern model)\n"
                : " LOCAL CIRCUMSTANCES OF SOLAR ECLIPSES\n";
    append_printf(text, "  for latitude %6.2f %s, longitude %6.2f %s",
                  std::fabs(latitude), latitude < 0.0 ? "S" : "N",
                  std::fabs(longitude), longitude < 0.0 ? "E" : "W");
    // A height is named only where one was given: at sea level the line is
    // the canon's own.
    if (settings.site.height_m != 0.0) {
        append_printf(text, ", elevation %.0f m", settings.site.height_m);
    }
    append_printf(text, ".\n  All eclipses with phase >= %5.3f.\n\n", settings.least_phase);
    text +=
        "===Date==== Dw TM,UT MeeusN ET-UT Phase Sun_% Sra Lrad Dist HM AnM "
        "TB,UT PhaB HB AnB TE,UT PhaE HE AnE\n";
}

void append_report_row(std::string& text, const ReportRow& row) {
    append_printf(text,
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
