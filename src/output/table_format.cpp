// The canon as a table to read: a header, then one block per eclipse with
// its contacts.
#include "output/table_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ephem/longitude_convention.h"
#include "output/local_clock.h"
#include "output/report.h"
#include "output/report_row.h"
#include "output/shown_record.h"
#include "output/text_values.h"
#include "time/civil_instant.h"

namespace {

constexpr int angle_decimals = 1;      // a tenth of a degree
constexpr int magnitude_decimals = 4;
constexpr char column_gap[] = "  ";

// "HH:MM:SS", with "+1d" or "-1d" when the instant falls on the day after
// or before the day numbered `reference_day`.
std::string time_cell(const CivilInstant& c, std::int32_t reference_day) {
    std::string cell = hh_mm_ss(c);
    if (c.day_number != reference_day) {
        const std::int32_t days = c.day_number - reference_day;
        cell += days > 0 ? "+" : "-";
        cell += std::to_string(std::abs(days)) + "d";
    }
    return cell;
}


// A real contact leaves the cell blank, so only a bounded eclipse shows a word here.
const char* cut_text(LimitKind kind) {
    return kind == LimitKind::contact ? "" : limit_kind_name(kind);
}

using Row = std::vector<std::string>;

// The heading of the instants' lines.
Row column_heads(bool local) {
    Row row = {"", "cut"};
    if (local) row.push_back("local");
    for (const char* head : {"UT", "mag", "alt", "az", "P", "V"}) row.push_back(head);
    return row;
}

struct Block {
    std::string heading;            // the eclipse's first line
    std::string band;               // Delta T and, in the modern model, its band
    std::string path;               // the modern model's distance from the
                                    // central line and depth; empty without
    std::vector<Row> rows;          // column heads, then the instants
};

// The clock cell of one instant: its local time and, for a zone, the
// abbreviation in force then.
std::string local_cell(const RunDescription& run, const ShownInstant& at,
                       std::int32_t day_number) {
    std::string cell = time_cell(at.local, day_number);
    if (clock_is_zone(run)) {
        cell += ' ' + at.abbreviation;
    }
    return cell;
}

Block block_of(const RunDescription& run, const EclipseRecord& r) {
    const ShownRecord shown = shown_record(run, r);
    const bool local = shown.local;
    const CivilInstant& shown_max = shown.maximum.local;
    const std::int32_t shown_day = shown_max.day_number;

    Block block;
    const SarosPosition& saros = shown.saros;
    const bool short_of_one = shown.short_of_totality;
    block.heading = iso_date(shown_max) + " " + weekday_names[weekday_of(shown_day)] +
                    "  " + eclipse_type_name(r.type) + "  magnitude " +
                    fraction_text(r.maximum.magnitude, magnitude_decimals, short_of_one) +
                    "  obscuration " + percent_text(r.obscuration, 1, short_of_one) + " %";
    if (r.central) {
        block.heading += std::string("  ") +
                         (r.type == EclipseType::total ? "totality " : "annularity ") +
                         duration_text(r.central_duration_s);
        if (r.c2_kind != LimitKind::contact || r.c3_kind != LimitKind::contact)
            block.heading += " seen";
    }
    block.heading += "  saros " + std::to_string(saros.series) + "/" +
                     std::to_string(saros.member);
    // Delta T on every block: a date read from a chronicle hangs on it. The
    // modern model adds its standard error and what is seen within it.
    block.band = "  Delta T " + fixed_text(r.delta_t_s, 1) + " s";
    if (r.has_uncertainty) {
        block.band += ", sigma " + fixed_text(r.delta_t_sigma_s, 1) +
                      " s; within one sigma: " + type_names(r.types_within_sigma) +
                      ", magnitude " + fraction_text(r.magnitude_low, magnitude_decimals, false) +
                      " to " + fraction_text(r.magnitude_high, magnitude_decimals, false);
    }

    // The modern model's place of the site against a central eclipse's path.
    if (r.has_central_line) {
        const std::string distance = fixed_text(std::fabs(r.central_distance_km), 1);
        block.path = "  " + distance + " km " +
                     (distance == "0.0" ? "from" : r.central_distance_km > 0.0 ? "north of"
                                                                               : "south of") +
                     " the central line, depth " + fixed_text(r.path_depth, 3) + " in the path";
    }

    block.rows.push_back(column_heads(local));
    if (clock_is_apparent_time(run)) block.rows.back().push_back("hour");
    // Every day mark counts from the block's date: the local date of
    // greatest eclipse where the table has a clock, else its UT date.
    const auto add = [&](const char* label, const char* cut, const EclipseInstant& at,
                         const ShownInstant& clock, bool magnitude_short_of_one) {
        Row row = {std::string("  ") + label, cut};
        if (local) row.push_back(local_cell(run, clock, shown_day));
        row.push_back(time_cell(clock.ut, shown_day));
        row.push_back(fraction_text(at.magnitude, magnitude_decimals, magnitude_short_of_one));
        row.push_back(fixed_text(at.sun_altitude_deg, angle_decimals));
        row.push_back(direction_text(at.sun_azimuth_deg, angle_decimals));
        row.push_back(direction_text(at.north_position_angle_deg, angle_decimals));
        row.push_back(direction_text(at.true_position_angle_deg, angle_decimals));
        // The sundial's clock: each instant's seasonal hour, last.
        if (clock_is_apparent_time(run)) row.push_back(seasonal_hour_text(run, at.jd_ut));
        block.rows.push_back(std::move(row));
    };
    add("C1", cut_text(r.begin_kind), r.begin, shown.begin, false);
    if (r.central) add("C2", cut_text(r.c2_kind), r.c2, shown.c2, false);
    add("max", "", r.maximum, shown.maximum, short_of_one);
    if (r.central) add("C3", cut_text(r.c3_kind), r.c3, shown.c3, false);
    add("C4", cut_text(r.end_kind), r.end, shown.end, false);
    return block;
}

std::string settings_lines(const RunDescription& run, std::size_t count) {
    const CanonSettings& s = run.settings;
    std::string text = "Solar eclipses seen from ";
    text += site_label(run.site_name, s.site);
    text += "\nYears " + year_text(s.first_year) + " to " + year_text(s.last_year) + ", " +
            (run.model == EphemerisModel::modern ? "modern" : "traditional") +
            " model, magnitude at least " + fixed_text(s.least_phase, 3);
    if (run.types != 0) text += ", types " + type_names(run.types);
    text += ": " + std::to_string(count) + (count == 1 ? " eclipse\n" : " eclipses\n");
    if (run.time_zone == mean_time_zone_name) {
        text += "Times to the second in the site's local mean time (LMT, UT" +
                offset_text(mean_time_offset_seconds(flip_longitude_convention(s.site.longitude))) +
                ") and in UT; dates local\n";
    } else if (clock_is_apparent_time(run)) {
        text += "Times to the second in the site's local apparent time (LAT: the sundial's, local\n"
                "mean time plus the equation of time) and in UT; dates local. hour: the seasonal\n"
                "hour, daylight from sunrise to sunset (the night likewise) in twelve, and the\n"
                "part of it gone\n";
    } else if (!run.time_zone.empty()) {
        text += "Times to the second in " + run.time_zone +
                " civil time with the zone's abbreviation\n(LMT: the zone's local mean time "
                "before its first rule) and in UT; dates local\n";
    } else if (run.utc_offset_minutes) {
        text += "Times to the second at " + clock_name(run) + " and in UT; dates local\n";
    } else {
        text += "Times UT, to the second\n";
    }
    text += "Dates Gregorian from 1582 October 15, Julian before; years astronomical;\n"
            "+1d, -1d: the day after, the day before the date of the eclipse's block.\n"
            "mag: magnitude (at C2 and C3 the ratio of the Moon's apparent diameter to the\n"
            "Sun's); alt, az: the Sun's apparent altitude and its azimuth from north\n"
            "through east; P, V: the Moon's direction from the Sun's centre, from the north\n"
            "point and from the zenith, counterclockwise; angles in degrees; cut: what ends\n"
            "the eclipse there instead of a contact; Delta T: TT - UT, and in the modern\n"
            "model its standard error sigma with the types and magnitudes within it\n";
    if (run.model == EphemerisModel::modern) {
        text += "Where the eclipse has a central line: the site's distance from it across the\n"
                "path at greatest eclipse, and its depth in the path, 0 on the central line, 1\n"
                "on a limit of the path, above 1 outside it\n";
    }
    return text;
}

}  // namespace

void append_table(std::string& out, const RunDescription& run,
                  const std::vector<EclipseRecord>& eclipses) {
    out += settings_lines(run, eclipses.size());
    if (eclipses.empty()) {
        out += "\nNo eclipse reaches the least magnitude at this site in these years.\n";
        return;
    }
    std::vector<Block> blocks;
    blocks.reserve(eclipses.size());
    for (const EclipseRecord& r : eclipses) blocks.push_back(block_of(run, r));
    // One width per column for the whole table.
    std::vector<std::size_t> widths;
    for (const Block& b : blocks) {
        for (const Row& row : b.rows) {
            if (widths.size() < row.size()) widths.resize(row.size(), 0);
            for (std::size_t i = 0; i < row.size(); ++i)
                widths[i] = std::max(widths[i], row[i].size());
        }
    }
    // Labels, cuts and times to the left, numbers to the right.
    const std::size_t text_columns = has_local_clock(run) ? 4 : 3;
    for (const Block& b : blocks) {
        out += '\n';
        out += b.heading;
        out += '\n';
        out += b.band + '\n';
        if (!b.path.empty()) out += b.path + '\n';
        for (const Row& row : b.rows) {
            std::string line;
            for (std::size_t i = 0; i < row.size(); ++i) {
                const std::string pad(widths[i] - row[i].size(), ' ');
                if (i > 0) line += column_gap;
                line += i < text_columns ? row[i] + pad : pad + row[i];
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            out += line + '\n';
        }
    }
}
