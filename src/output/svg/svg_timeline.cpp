// The canon's timeline: one mark per eclipse by year and magnitude.
#include "output/svg/svg_timeline.h"

#include <algorithm>
#include <cmath>

#include "output/local_clock.h"
#include "output/svg/svg_text.h"
#include "time/civil_instant.h"
#include "time/j2000.h"

namespace {

// Vertical layout, px below the timeline's top.
constexpr double title_baseline = 26.0;
constexpr double subtitle_baseline = 44.0;
constexpr double plot_top = 64.0;
constexpr double plot_height = 240.0;
constexpr double plot_left = 56.0;
constexpr double plot_right_margin = 24.0;
constexpr double tick_label_drop = 16.0;
constexpr double axis_caption_drop = 32.0;
constexpr double legend_drop = 54.0;
constexpr double timeline_height = plot_top + plot_height + 66.0;
constexpr double tick_length = 5.0;

// Round steps between year ticks, and the most ticks an axis may carry.
constexpr int year_steps[] = {1, 2, 5, 10, 20, 25, 50, 100, 200, 250, 500, 1000};
constexpr double most_year_ticks = 10.0;

// The magnitude axis runs from 0 to 1.0, or to the next tenth above the
// largest magnitude; ticks every 0.2.
constexpr double least_magnitude_top = 1.0;
constexpr double magnitude_rounding = 10.0;
constexpr double magnitude_tick = 0.2;

// Marks' half size, px.
constexpr double mark_size = 4.0;
// Up to this many eclipses the marks keep their full size; beyond, their
// size goes as one over the square root of the count, so that the marks'
// total area stays that of full_size_marks, down to least_mark_scale.
constexpr double full_size_marks = 400.0;
constexpr double least_mark_scale = 0.55;

int year_step(double span_years) {
    for (int step : year_steps)
        if (span_years / step <= most_year_ticks) return step;
    return year_steps[std::size(year_steps) - 1];
}

const char* mark_id(const EclipseRecord& record) {
    const bool cut = record.begin_kind != LimitKind::contact ||
                     record.end_kind != LimitKind::contact;
    switch (record.type) {
        case EclipseType::annular: return cut ? "annular-cut" : "annular";
        case EclipseType::total: return cut ? "total-cut" : "total";
        case EclipseType::partial: break;
    }
    return cut ? "partial-cut" : "partial";
}

// Why a hollow mark is hollow, for its <title>. An eclipse begins at a
// contact, at sunrise or at the window's edge, and ends at a contact, at
// sunset or at the window's edge (eclipse_record.h).
void append_cut_reasons(std::string& svg, const EclipseRecord& record) {
    if (record.begin_kind == LimitKind::sunrise) svg += ", begins at sunrise";
    if (record.begin_kind == LimitKind::window) svg += ", begin beyond the search window";
    if (record.end_kind == LimitKind::sunset) svg += ", ends at sunset";
    if (record.end_kind == LimitKind::window) svg += ", end beyond the search window";
}

// The path of each mark, centred on the origin, and its fill: the colour of
// its type, or white for the hollow form. Shape alone tells the type in grey.
struct MarkShape {
    const char* id;
    const char* path;
    const char* colour;
};
constexpr MarkShape mark_shapes[] = {
    {"partial", "M-3.6,0a3.6,3.6 0 1,0 7.2,0a3.6,3.6 0 1,0 -7.2,0z", "#2b6cb0"},
    {"annular", "M0,-4.6L4.6,0L0,4.6L-4.6,0z", "#c77d0a"},
    {"total", "M0,-4.8L4.4,3.4L-4.4,3.4z", "#b91c1c"},
};

// <line class="cls" x1 y1 x2 y2/>, px to a tenth.
void append_line(std::string& svg, const char* cls, double x1, double y1, double x2,
                 double y2) {
    svg += "<line class=\"";
    svg += cls;
    svg += '"';
    append_attribute(svg, "x1", x1, 1);
    append_attribute(svg, "y1", y1, 1);
    append_attribute(svg, "x2", x2, 1);
    append_attribute(svg, "y2", y2, 1);
    svg += "/>\n";
}


}  // namespace

void append_timeline_defs(std::string& svg, std::size_t record_count) {
    const double scale =
        record_count <= full_size_marks
            ? 1.0
            : std::max(least_mark_scale,
                       std::sqrt(full_size_marks / static_cast<double>(record_count)));
    for (const MarkShape& shape : mark_shapes) {
        for (bool cut : {false, true}) {
            svg += "<path id=\"";
            svg += shape.id;
            if (cut) svg += "-cut";
            svg += "\" d=\"";
            svg += shape.path;
            svg += "\" fill=\"";
            svg += cut ? "#ffffff" : shape.colour;
            svg += "\" stroke=\"";
            svg += shape.colour;
            svg += "\" stroke-width=\"1.3\"";
            if (scale < 1.0) {
                svg += " transform=\"scale(";
                append_fixed(svg, scale, 2);
                svg += ")\"";
            }
            svg += "/>\n";
        }
    }
}

double append_timeline(std::string& svg, const RunDescription& run,
                       const std::vector<ShownRecord>& shown, double top, double width) {
    const CanonSettings& settings = run.settings;

    // The years shown: the range asked for, widened to every eclipse of it
    // (a canon runs from the lunation at which its first year begins). An
    // eclipse stands at the Julian epoch of its maximum (j2000.h), which
    // departs from the calendar year by the drift of the calendars (about 15
    // days at the ends of the range), a fraction of a pixel on any canon
    // longer than a few years.
    double first = settings.first_year;
    double last = settings.last_year + 1.0;
    double top_magnitude = least_magnitude_top;
    for (const ShownRecord& s : shown) {
        const EclipseRecord& record = *s.record;
        const double year = julian_epoch_year(record.maximum.jd_ut);
        first = std::min(first, year);
        last = std::max(last, year);
        top_magnitude = std::max(
            top_magnitude,
            std::ceil(record.maximum.magnitude * magnitude_rounding) / magnitude_rounding);
    }
    const double left = plot_left;
    const double plot_width = width - plot_left - plot_right_margin;
    const double right = left + plot_width;
    const double bottom = top + plot_top + plot_height;
    auto x_of = [&](double year) { return left + (year - first) / (last - first) * plot_width; };
    auto y_of = [&](double magnitude) {
        return bottom - magnitude / top_magnitude * plot_height;
    };

    svg += "<g class=\"timeline\">\n";
    append_svg_text(svg, width / 2, top + title_baseline, "middle",
                svg_site_title(run.site_name, settings.site), "heading");
    std::string subtitle = "years " + year_text(settings.first_year) + " to " +
                           year_text(settings.last_year);
    subtitle += run.model == EphemerisModel::modern ? ", modern model" : ", traditional model";
    subtitle += ", magnitude \u2265 " + fixed_text(settings.least_phase, 3) + ", " +
                std::to_string(shown.size());
    subtitle += shown.size() == 1 ? " eclipse" : " eclipses";
    subtitle += has_local_clock(run) ? "; times " + xml_escaped(clock_name(run)) + " (panels) and UT"
                                     : std::string("; times UT");
    subtitle += "; dates Julian before 1582 October 15, Gregorian after";
    append_svg_text(svg, width / 2, top + subtitle_baseline, "middle", subtitle);

    // The frame, the magnitude grid and its labels.
    svg += "<rect class=\"frame\"";
    append_box(svg, left, top + plot_top, plot_width, plot_height);
    svg += "/>\n";
    const int magnitude_ticks =
        static_cast<int>(std::floor(top_magnitude / magnitude_tick + 1e-9));
    for (int i = 0; i <= magnitude_ticks; ++i) {
        const double magnitude = i * magnitude_tick;
        const double y = y_of(magnitude);
        if (i > 0) append_line(svg, "grid", left, y, right, y);
        append_svg_text(svg, left - 6, y + 4, "end", fixed_text(magnitude, 1));
    }
    const double middle_y = top + plot_top + plot_height / 2;
    svg += "<text x=\"14\"";
    append_attribute(svg, "y", middle_y, 1);
    svg += " text-anchor=\"middle\" transform=\"rotate(-90 14 ";
    append_fixed(svg, middle_y, 1);
    svg += ")\">magnitude at greatest eclipse</text>\n";

    // Year ticks at round years.
    const int step = year_step(last - first);
    for (int year = static_cast<int>(std::ceil(first / step)) * step; year <= last;
         year += step) {
        const double x = x_of(year);
        append_line(svg, "axis", x, bottom, x, bottom + tick_length);
        append_svg_text(svg, x, bottom + tick_label_drop, "middle", year_text(year));
    }
    append_svg_text(svg, left + plot_width / 2, bottom + axis_caption_drop, "middle",
                "year of greatest eclipse (astronomical numbering: year 0 is 1 BC)");

    // The least phase.
    if (settings.least_phase > 0.0) {
        const double y = y_of(settings.least_phase);
        append_line(svg, "least", left, y, right, y);
    }

    // The marks: compact, for a canon of thousands of eclipses.
    for (const ShownRecord& s : shown) {
        const EclipseRecord& record = *s.record;
        const CivilInstant& maximum = s.maximum.ut;
        const std::string date = iso_date(maximum);
        const std::string magnitude =
            fraction_text(record.maximum.magnitude, 3, s.short_of_totality);
        svg += "<use class=\"eclipse\" xlink:href=\"#";
        svg += mark_id(record);
        svg += '"';
        append_attribute(svg, "x", x_of(julian_epoch_year(record.maximum.jd_ut)), 1);
        append_attribute(svg, "y", y_of(record.maximum.magnitude), 1);
        svg += " data-lunation=\"";
        svg += std::to_string(record.lunation);
        svg += "\" data-date=\"";
        svg += date;
        svg += "\" data-magnitude=\"";
        svg += magnitude;
        svg += "\"><title>";
        svg += date;
        svg += ' ';
        svg += hh_mm_ss(maximum);
        svg += " UT, ";
        svg += eclipse_type_name(record.type);
        svg += ", magnitude ";
        svg += magnitude;
        svg += ", saros " + std::to_string(s.saros.series) + "/" + std::to_string(s.saros.member);
        append_cut_reasons(svg, record);
        svg += "</title></use>\n";
    }

    // The legend, in one row under the axis.
    const double legend_y = bottom + legend_drop;
    double x = left;
    auto legend_entry = [&](const char* id, const char* label, double label_width) {
        svg += "<use xlink:href=\"#";
        svg += id;
        svg += '"';
        append_attribute(svg, "x", x + mark_size, 1);
        append_attribute(svg, "y", legend_y - mark_size, 1);
        svg += "/>";
        append_svg_text(svg, x + 3 * mark_size, legend_y, nullptr, label);
        x += label_width;
    };
    legend_entry("partial", "partial", 80);
    legend_entry("annular", "annular", 80);
    legend_entry("total", "total", 70);
    legend_entry("partial-cut", "hollow: cut by the horizon or the search window", 330);
    if (settings.least_phase > 0.0) {
        append_line(svg, "least", x, legend_y - mark_size, x + 28, legend_y - mark_size);
        append_svg_text(svg, x + 34, legend_y, nullptr, "least magnitude asked for");
    }
    svg += "</g>\n";
    return timeline_height;
}
