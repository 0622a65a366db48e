// The canon as an iCalendar file: one event per eclipse from its begin to
// its end as seen.
#include "output/ics_format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "ephem/longitude_convention.h"
#include "output/local_clock.h"
#include "output/shown_record.h"
#include "output/text_values.h"
#include "time/calendar.h"
#include "time/civil_instant.h"
#include "version.h"

namespace {

// RFC 5545 3.1: lines of at most 75 octets, continued after CRLF and one
// space.
constexpr std::size_t longest_line = 75;
constexpr char line_end[] = "\r\n";
constexpr int magnitude_decimals = 3;

// A property line, folded.
void append_line(std::string& out, const std::string& line) {
    std::size_t start = 0;
    std::size_t room = longest_line;
    while (line.size() - start > room) {
        std::size_t cut = start + room;
        // Never inside a UTF-8 sequence: back up over continuation bytes.
        while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xc0) == 0x80) --cut;
        out.append(line, start, cut - start);
        out += line_end;
        out += ' ';
        start = cut;
        room = longest_line - 1;  // the leading space counts
    }
    out.append(line, start, std::string::npos);
    out += line_end;
}

// TEXT (RFC 5545 3.3.11): backslash, semicolon and comma escaped, a line
// break as \n.
std::string text_value(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == ';' || c == ',') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out;
}

// The instant (in UT) as a UTC DATE-TIME, "19990811T091625Z", to the
// second, in the proleptic Gregorian calendar of RFC 5545 (before 1582
// October 15 the date differs from the Julian one of the other formats).
std::string utc_date_time(const CivilInstant& instant) {
    std::int16_t year = 0, month = 0, day = 0;
    gregorian_calendar_date(instant.day_number, year, month, day);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02dT%02d%02d%02dZ", year, month, day,
                  instant.hour, instant.minute, instant.second);
    return buffer;
}

// "09:16:25 UT (11:16:25 CEST)": the time of day of an instant, UT and on
// the run's clock.
std::string contact_time(bool local, const ShownInstant& at) {
    std::string text = hh_mm_ss(at.ut) + " UT";
    if (local) text += " (" + hh_mm_ss(at.local) + " " + at.abbreviation + ")";
    return text;
}

std::string limit_line(bool local, const char* label, LimitKind kind, const EclipseInstant& at,
                       const ShownInstant& shown) {
    std::string line = std::string(label) + " " + contact_time(local, shown);
    if (kind != LimitKind::contact) line += std::string(", ") + limit_kind_name(kind);
    line += ", Sun at " + fixed_text(at.sun_altitude_deg, 1) + "\u00b0";
    return line;
}

std::string capitalised(const char* word) {
    std::string text = word;
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}


// The UID: stable across runs of the same canon, one per eclipse and site:
// "umbrant-1232-48.1400-11.5800-modern", with the elevation to a tenth of a
// metre before the model where the site has one ("-520.0m-"), so that the
// events of a site at sea level keep the UIDs they always had.
std::string uid(const RunDescription& run, const EclipseRecord& r) {
    const ObserverSite& site = run.settings.site;
    char elevation[48] = "";
    if (site.height_m != 0.0) std::snprintf(elevation, sizeof elevation, "-%.1fm", site.height_m);
    char buffer[192];
    std::snprintf(buffer, sizeof buffer, "umbrant-%d-%.4f-%.4f%s-%s", r.lunation, site.latitude,
                  flip_longitude_convention(site.longitude), elevation,
                  run.model == EphemerisModel::modern ? "modern" : "traditional");
    return buffer;
}

// Julian Day Number of 1970 January 1, the day of the Unix time origin.
constexpr std::int64_t unix_epoch_day_number = 2440588;
constexpr std::int64_t seconds_per_whole_day = 86400;
constexpr int seconds_per_whole_hour = 3600;
constexpr int seconds_per_whole_minute = 60;

// The UTC date and time of a Unix time, to the second.
CivilInstant unix_time_instant(std::int64_t unix_seconds) {
    std::int64_t days = unix_seconds / seconds_per_whole_day;
    std::int64_t second_of_day = unix_seconds % seconds_per_whole_day;
    if (second_of_day < 0) {  // before 1970: floor, not truncation
        second_of_day += seconds_per_whole_day;
        --days;
    }
    CivilInstant instant{};
    instant.day_number = static_cast<std::int32_t>(unix_epoch_day_number + days);
    civil_date(instant.day_number, instant.year, instant.month, instant.day);
    const auto second = static_cast<int>(second_of_day);
    instant.hour = static_cast<std::int16_t>(second / seconds_per_whole_hour);
    instant.minute = static_cast<std::int16_t>(second % seconds_per_whole_hour /
                                               seconds_per_whole_minute);
    instant.second = static_cast<std::int16_t>(second % seconds_per_whole_minute);
    return instant;
}

}  // namespace

void append_ics(std::string& out, const RunDescription& run,
                const std::vector<EclipseRecord>& eclipses, std::int64_t made_unix_seconds) {
    const std::string stamp = utc_date_time(unix_time_instant(made_unix_seconds));
    append_line(out, "BEGIN:VCALENDAR");
    append_line(out, "VERSION:2.0");
    append_line(out, std::string("PRODID:-//umbrant//umbrant ") + umbrant_version + "//EN");
    append_line(out, "CALSCALE:GREGORIAN");
    // No METHOD: a file to import, not an iTIP message (whose PUBLISH would
    // ask for an ORGANIZER in every event).
    append_line(out, "X-WR-CALNAME:" + text_value("Solar eclipses seen from " + site_label(run.site_name, run.settings.site)));
    if (clock_is_zone(run))
        append_line(out, "X-WR-TIMEZONE:" + run.time_zone);
    for (const EclipseRecord& r : eclipses) {
        const ShownRecord shown = shown_record(run, r);
        const bool local = shown.local;
        append_line(out, "BEGIN:VEVENT");
        append_line(out, "UID:" + uid(run, r));
        append_line(out, "DTSTAMP:" + stamp);
        append_line(out, "DTSTART:" + utc_date_time(shown.begin.ut));
        append_line(out, "DTEND:" + utc_date_time(shown.end.ut));
        const std::string magnitude =
            fraction_text(r.maximum.magnitude, magnitude_decimals, shown.short_of_totality);
        append_line(out, "SUMMARY:" + text_value(capitalised(eclipse_type_name(r.type)) +
                                                 " solar eclipse, magnitude " + magnitude));
        std::string description =
            limit_line(local, "Begin (C1)", r.begin_kind, r.begin, shown.begin) + "\n";
        if (r.central) description += limit_line(local, "C2", r.c2_kind, r.c2, shown.c2) + "\n";
        description += "Greatest " + contact_time(local, shown.maximum) + ", magnitude " +
                       magnitude + ", obscuration " +
                       percent_text(r.obscuration, 1, shown.short_of_totality) + " %, Sun at " +
                       fixed_text(r.maximum.sun_altitude_deg, 1) + "\u00b0\n";
        if (r.central) description += limit_line(local, "C3", r.c3_kind, r.c3, shown.c3) + "\n";
        description += limit_line(local, "End (C4)", r.end_kind, r.end, shown.end);
        if (r.central) {
            description += std::string("\n") +
                           (r.type == EclipseType::total ? "Totality " : "Annularity ") +
                           fixed_text(r.central_duration_s, 1) + " s";
        }
        append_line(out, "DESCRIPTION:" + text_value(description));
        append_line(out, "LOCATION:" + text_value(site_label(run.site_name, run.settings.site)));
        char geo[64];
        std::snprintf(geo, sizeof geo, "GEO:%.6f;%.6f", run.settings.site.latitude,
                      flip_longitude_convention(run.settings.site.longitude));
        append_line(out, geo);
        append_line(out, "TRANSP:TRANSPARENT");
        append_line(out, "END:VEVENT");
    }
    append_line(out, "END:VCALENDAR");
}
