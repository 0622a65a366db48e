// The canon as an iCalendar file: one event per eclipse from its begin to
// its end as seen.
#include "output/ics_format.h"

#include <cmath>
#include <cstdio>

#include "canon/longitude_convention.h"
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


// The UID: stable across runs of the same canon, one per eclipse and site.
std::string uid(const RunDescription& run, const EclipseRecord& r) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "umbrant-%d-%.4f-%.4f-%s", r.lunation,
                  run.settings.site.latitude,
                  flip_longitude_convention(run.settings.site.longitude),
                  run.model == EphemerisModel::modern ? "modern" : "traditional");
    return buffer;
}

}  // namespace

void append_ics(std::string& out, const RunDescription& run,
                const std::vector<EclipseRecord>& eclipses) {
    append_line(out, "BEGIN:VCALENDAR");
    append_line(out, "VERSION:2.0");
    append_line(out, std::string("PRODID:-//umbrant//umbrant ") + umbrant_version + "//EN");
    append_line(out, "CALSCALE:GREGORIAN");
    // No METHOD: a file to import, not an iTIP message (whose PUBLISH would
    // ask for an ORGANIZER in every event).
    append_line(out, "X-WR-CALNAME:" + text_value("Solar eclipses seen from " + site_label(run.site_name, run.settings.site)));
    if (!run.time_zone.empty() && run.time_zone != mean_time_zone_name)
        append_line(out, "X-WR-TIMEZONE:" + run.time_zone);
    for (const EclipseRecord& r : eclipses) {
        const ShownRecord shown = shown_record(run, r);
        const bool local = shown.local;
        append_line(out, "BEGIN:VEVENT");
        append_line(out, "UID:" + uid(run, r));
        // The instant of the eclipse stands for the time of creation, so
        // that the same canon gives the same file.
        append_line(out, "DTSTAMP:" + utc_date_time(shown.maximum.ut));
        append_line(out, "DTSTART:" + utc_date_time(shown.begin.ut));
        append_line(out, "DTEND:" + utc_date_time(shown.end.ut));
        append_line(out, "SUMMARY:" + text_value(capitalised(eclipse_type_name(r.type)) +
                                                 " solar eclipse, magnitude " +
                                                 fixed_text(r.maximum.magnitude,
                                                            magnitude_decimals)));
        std::string description =
            limit_line(local, "Begin (C1)", r.begin_kind, r.begin, shown.begin) + "\n";
        if (r.central) description += limit_line(local, "C2", r.c2_kind, r.c2, shown.c2) + "\n";
        description += "Greatest " + contact_time(local, shown.maximum) + ", magnitude " +
                       fixed_text(r.maximum.magnitude, magnitude_decimals) + ", obscuration " +
                       fixed_text(r.obscuration * 100.0, 1) + " %, Sun at " +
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
