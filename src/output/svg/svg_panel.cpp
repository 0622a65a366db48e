// The panel of one eclipse: the discs, the Moon's track and the horizon.
#include "output/svg/svg_panel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <utility>

#include "output/svg/svg_text.h"
#include "ephem/numeric.h"
#include "time/civil_instant.h"

namespace {

// The picture: a square of picture_size px, picture_inset px from the
// panel's top left corner; the Sun's centre at its middle.
constexpr double picture_inset = 8.0;
constexpr double picture_size = panel_width - 2 * picture_inset;
constexpr double sun_x = picture_inset + picture_size / 2;
constexpr double sun_y = sun_x;
// Room left between the farthest outline and the picture's edge, px.
constexpr double picture_margin = 3.0;

// Text under the picture: first baseline and line spacing, px.
constexpr double first_text_baseline = picture_inset + picture_size + 18.0;
constexpr double text_line = 14.0;
constexpr double value_column = 72.0;


// A disc in the panel's px.
struct Disc {
    double x, y, r;
};

// Where the Moon stands at `instant` relative to the Sun's centre (fixed in
// the picture), `scale` px per arcsecond. The position angle turns
// counterclockwise from up; SVG's y grows downwards.
Disc moon_disc(const EclipseInstant& instant, double scale) {
    const double angle = instant.true_position_angle_deg * deg_to_rad;
    const double distance = instant.separation_arcsec * scale;
    return {sun_x - std::sin(angle) * distance, sun_y - std::cos(angle) * distance,
            instant.moon_radius_arcsec * scale};
}

// The picture's scale: the largest that shows the Sun and every outline of
// the Moon drawn (begin, greatest, end, and C2/C3 when central) whole.
double picture_scale(const EclipseRecord& record) {
    double extent = record.maximum.sun_radius_arcsec;
    auto reach = [&](const EclipseInstant& instant) {
        extent = std::max(extent, instant.separation_arcsec + instant.moon_radius_arcsec);
    };
    reach(record.begin);
    reach(record.maximum);
    reach(record.end);
    if (record.central) {
        reach(record.c2);
        reach(record.c3);
    }
    return (picture_size / 2 - picture_margin) / extent;
}

// Panel geometry carries three decimals: a few thousandths of a px keep the
// centres' distance within 0.5 % and the direction within a degree down to
// separations of a few px.
constexpr int geometry_decimals = 3;

void append_circle(std::string& svg, const char* cls, const Disc& disc) {
    svg += "<circle class=\"";
    svg += cls;
    svg += '"';
    append_attribute(svg, "cx", disc.x, geometry_decimals);
    append_attribute(svg, "cy", disc.y, geometry_decimals);
    append_attribute(svg, "r", disc.r, geometry_decimals);
    svg += "/>\n";
}

void append_point(std::string& svg, const Disc& disc) {
    append_fixed(svg, disc.x, geometry_decimals);
    svg += ',';
    append_fixed(svg, disc.y, geometry_decimals);
    svg += ' ';
}

void append_text(std::string& svg, double x, double y, const char* cls,
                 const std::string& text) {
    append_svg_text(svg, x, y, nullptr, text, cls);
}

// "09:17:23", with the date's month and day after it, " (08-12)", when the
// instant falls on another day than the greatest eclipse on the same clock.
std::string time_text(const CivilInstant& instant, const CivilInstant& maximum) {
    std::string text = hh_mm_ss(instant);
    if (instant.day_number != maximum.day_number)
        text += " (" + iso_date(instant).substr(iso_date(instant).size() - 5) + ")";
    return text;
}

// " (sunrise)", " (sunset)", " (window edge)", or nothing at a contact.
std::string limit_text(LimitKind kind) {
    if (kind == LimitKind::contact) return "";
    if (kind == LimitKind::window) return " (window edge)";
    return std::string(" (") + limit_kind_name(kind) + ")";
}


// The labels "begin" and "end" are centred on their outlines in the .tag
// grey, which reads on the sky, the Sun and the ground but hardly on the
// Moon's dark disc: where the outline lies on the Moon at greatest eclipse
// (the begin at sunrise, the end at sunset, a short eclipse), a label
// wholly on that disc and above the horizon is written light (.on-moon).
// The label's box is taken as half a font size per character wide (a
// generous width for sans-serif lower case) and one font size high.
constexpr double tag_font_px = 9.0;
constexpr double tag_character_width_px = 0.5 * tag_font_px;

const char* label_class(const Disc& outline, const char* label, const Disc& moon,
                        double horizon_y) {
    const double half_width =
        0.5 * tag_character_width_px * static_cast<double>(std::strlen(label));
    const double half_height = 0.5 * tag_font_px;
    const double corner = std::hypot(std::fabs(outline.x - moon.x) + half_width,
                                     std::fabs(outline.y - moon.y) + half_height);
    const bool on_moon = corner < moon.r && outline.y + half_height < horizon_y;
    return on_moon ? "tag mid on-moon" : "tag mid";
}

}  // namespace

std::vector<std::size_t> panel_selection(const std::vector<EclipseRecord>& records) {
    std::vector<std::size_t> chosen(records.size());
    std::iota(chosen.begin(), chosen.end(), std::size_t{0});
    if (chosen.size() > most_panels) {
        std::stable_sort(chosen.begin(), chosen.end(), [&](std::size_t a, std::size_t b) {
            return records[a].maximum.magnitude > records[b].maximum.magnitude;
        });
        chosen.resize(most_panels);
    }
    std::stable_sort(chosen.begin(), chosen.end(), [&](std::size_t a, std::size_t b) {
        return records[a].maximum.jd_ut < records[b].maximum.jd_ut;
    });
    return chosen;
}

void append_panel_defs(std::string& svg) {
    svg += "<clipPath id=\"picture\"><rect";
    append_box(svg, picture_inset, picture_inset, picture_size, picture_size);
    svg += "/></clipPath>\n";
}

void append_panel(std::string& svg, const ShownRecord& shown, double x, double y) {
    const EclipseRecord& record = *shown.record;
    const double scale = picture_scale(record);
    const EclipseInstant& maximum = record.maximum;

    svg += "<g class=\"panel\" data-lunation=\"";
    svg += std::to_string(record.lunation);
    svg += "\" data-scale=\"";
    // Seven decimals: a scale of some 0.04 px per arcsecond to a part in 10^5.
    svg += fixed_text(scale, 7);
    svg += "\" data-sun-altitude-deg=\"";
    svg += fixed_text(maximum.sun_altitude_deg, 4);
    const SarosPosition& saros = shown.saros;
    svg += "\" data-saros=\"" + std::to_string(saros.series) + "/" +
           std::to_string(saros.member) + "\" data-p-angles-deg=\"";
    svg += direction_text(record.begin.north_position_angle_deg, 2) + " " +
           direction_text(maximum.north_position_angle_deg, 2) + " " +
           direction_text(record.end.north_position_angle_deg, 2);
    svg += "\" data-v-angles-deg=\"";
    svg += direction_text(record.begin.true_position_angle_deg, 2) + " " +
           direction_text(maximum.true_position_angle_deg, 2) + " " +
           direction_text(record.end.true_position_angle_deg, 2);
    if (record.central) {
        svg += "\" data-c2-sun-azimuth-deg=\"" + direction_text(record.c2.sun_azimuth_deg, 2);
        svg += "\" data-c3-sun-azimuth-deg=\"" + direction_text(record.c3.sun_azimuth_deg, 2);
    }
    svg += "\" transform=\"translate(";
    append_fixed(svg, x, 1);
    svg += ',';
    append_fixed(svg, y, 1);
    svg += ")\">\n<rect class=\"panel-frame\" x=\"0\" y=\"0\"";
    append_attribute(svg, "width", panel_width, 1);
    append_attribute(svg, "height", panel_height, 1);
    svg += "/>\n<g clip-path=\"url(#picture)\">\n<rect class=\"sky\"";
    append_box(svg, picture_inset, picture_inset, picture_size, picture_size);
    svg += "/>\n";

    append_circle(svg, "sun", {sun_x, sun_y, maximum.sun_radius_arcsec * scale});
    const Disc begin = moon_disc(record.begin, scale);
    const Disc end = moon_disc(record.end, scale);
    append_circle(svg, "moon-begin", begin);
    append_circle(svg, "moon-end", end);
    svg += "<polyline class=\"track\" points=\"";
    append_point(svg, begin);
    if (record.central) append_point(svg, moon_disc(record.c2, scale));
    const Disc moon = moon_disc(maximum, scale);
    append_point(svg, moon);
    if (record.central) append_point(svg, moon_disc(record.c3, scale));
    append_point(svg, end);
    svg.back() = '"';
    svg += "/>\n";
    append_circle(svg, "moon", moon);

    // The horizon drawn is that of greatest eclipse: it lies the Sun's
    // apparent altitude then (with refraction) below the Sun's centre. At the
    // begin and the end the Sun stands at other heights, and a picture with
    // the Sun fixed cannot show every horizon at once; the text tells where
    // sunrise or sunset cuts the eclipse. Refraction's flattening of a low
    // Sun is not drawn.
    const double horizon_y = sun_y + maximum.sun_altitude_deg * arcsec_per_degree * scale;
    const double picture_bottom = picture_inset + picture_size;
    if (horizon_y < picture_bottom) {
        const double ground_top = std::max(horizon_y, picture_inset);
        svg += "<rect class=\"ground\"";
        append_attribute(svg, "x", picture_inset, 1);
        append_attribute(svg, "y", ground_top, geometry_decimals);
        append_attribute(svg, "width", picture_size, 1);
        append_attribute(svg, "height", picture_bottom - ground_top, geometry_decimals);
        svg += "/>\n";
        if (horizon_y >= picture_inset) {
            svg += "<line class=\"horizon\"";
            append_attribute(svg, "x1", picture_inset, 1);
            append_attribute(svg, "y1", horizon_y, geometry_decimals);
            append_attribute(svg, "x2", picture_inset + picture_size, 1);
            append_attribute(svg, "y2", horizon_y, geometry_decimals);
            svg += "/>\n";
            append_text(svg, picture_inset + 4, horizon_y + 12, "tag", "horizon");
        }
    }
    svg += "</g>\n";

    // The zenith's direction, top left of the picture.
    const double arrow_x = picture_inset + 10;
    const double arrow_tip = picture_inset + 6;
    svg += "<path class=\"arrow\" d=\"M";
    append_fixed(svg, arrow_x, 1);
    svg += ',';
    append_fixed(svg, arrow_tip + 20, 1);
    svg += "v-20m-4,6l4,-6l4,6\"/>\n";
    append_text(svg, arrow_x + 7, arrow_tip + 11, "tag", "zenith");
    for (const auto& [outline, label] : {std::pair{begin, "begin"}, std::pair{end, "end"}}) {
        append_text(svg, outline.x, outline.y + 4, label_class(outline, label, moon, horizon_y),
                    label);
    }
    svg += "<rect class=\"picture-frame\"";
    append_box(svg, picture_inset, picture_inset, picture_size, picture_size);
    svg += "/>\n";

    // The circumstances, on the run's clock: UT, or the local time with the
    // clock's abbreviation.
    const bool clock = shown.local;
    const CivilInstant& greatest = shown.maximum.local;
    const auto shown_time = [&](const ShownInstant& at) {
        if (!clock) return time_text(at.ut, greatest);
        return time_text(at.local, greatest) + " " + at.abbreviation;
    };
    double line_y = first_text_baseline;
    append_text(svg, picture_inset, line_y, "strong",
                iso_date(greatest) + "  " + eclipse_type_name(record.type));
    svg += "<text class=\"end-anchor\"";
    append_attribute(svg, "x", panel_width - picture_inset, 1);
    append_attribute(svg, "y", line_y, 1);
    // The saros names the eclipse for people (the lunation stays in
    // data-lunation).
    svg += ">saros " + std::to_string(saros.series) + "/" + std::to_string(saros.member);
    svg += "</text>\n";
    auto row = [&](const char* label, const std::string& value) {
        line_y += text_line;
        append_text(svg, picture_inset, line_y, nullptr, label);
        append_text(svg, picture_inset + value_column, line_y, nullptr, value);
    };
    row("begin", shown_time(shown.begin) + limit_text(record.begin_kind));
    if (record.central) row("C2", shown_time(shown.c2) + limit_text(record.c2_kind));
    row("greatest", shown_time(shown.maximum) + (clock ? "" : " UT"));
    if (record.central) row("C3", shown_time(shown.c3) + limit_text(record.c3_kind));
    row("end", shown_time(shown.end) + limit_text(record.end_kind));
    if (record.central)
        row(record.type == EclipseType::total ? "totality" : "annularity",
            duration_text(record.central_duration_s));
    row("magnitude", fraction_text(maximum.magnitude, 3, shown.short_of_totality));
    row("obscuration",
        percent_text(record.obscuration, 1, shown.short_of_totality) + " % of the disc");
    row("Sun altitude", fixed_text(maximum.sun_altitude_deg, 1) + "\u00b0");
    row("Sun azimuth", fixed_text(maximum.sun_azimuth_deg, 1) + "\u00b0 (from north)");
    svg += "</g>\n";
}
