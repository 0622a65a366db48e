/*
 * Checks the four bounds of a requested box and writes the coastlines that touch it as GeoJSON
 * text. The bounds come in as raw query text and go through one strict number reader, so the
 * writer gets a box in range with its sides in order. The JSON is put together directly as a
 * string.
 */
#include "serve/coast_geojson.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The decimal number of the whole text within [low, high], or nothing.
std::optional<double> degrees(std::string_view text, double low, double high) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "12abc" fails on stop != end. It
    // also accepts "nan" and "inf", which the finiteness test refuses.
    if (text.empty() || fault != std::errc{} || stop != end || !std::isfinite(value) ||
        value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

bool inside(const MapPoint& p, const CoastBox& box) {
    return p.longitude_deg >= box.west_deg && p.longitude_deg <= box.east_deg &&
           p.latitude_deg >= box.south_deg && p.latitude_deg <= box.north_deg;
}

}  // namespace

std::optional<CoastBox> coast_box(std::string_view west, std::string_view south,
                                  std::string_view east, std::string_view north,
                                  std::string& error) {
    struct Bound {
        const char* name;
        std::string_view text;
        double low, high;
    };
    const Bound bounds[] = {{"west", west, -180, 180},
                            {"south", south, -90, 90},
                            {"east", east, -180, 180},
                            {"north", north, -90, 90}};
    double value[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> d = degrees(bounds[i].text, bounds[i].low, bounds[i].high);
        if (!d) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "umbrant serve: %s must be decimal degrees from %g to %g",
                          bounds[i].name, bounds[i].low, bounds[i].high);
            error = line;
            return std::nullopt;
        }
        value[i] = *d;
    }
    // Equal bounds are refused too, and a box cannot cross the 180 degree meridian: west 170 with
    // east -170 fails here.
    if (value[0] >= value[2] || value[1] >= value[3]) {
        error = "umbrant serve: the box needs west below east and south below north";
        return std::nullopt;
    }
    // The values were read as west, south, east, north, but CoastBox takes west, east, south,
    // north.
    return CoastBox{value[0], value[2], value[1], value[3]};
}

std::string coast_geojson(const std::vector<MapLine>& lines, const CoastBox& box) {
    std::string text =
        "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\","
        "\"properties\":{\"source\":\"GSHHG 2.3.7 low resolution\"},"
        "\"geometry\":{\"type\":\"MultiLineString\",\"coordinates\":[";
    bool first_line = true;
    char number[64];
    for (const MapLine& line : lines) {
        bool any = false;
        // One point inside, edges included, keeps the entire line, so the answer may reach far
        // beyond the box.
        for (const MapPoint& p : line) any = any || inside(p, box);
        if (!any) continue;
        text += first_line ? "[" : ",[";
        first_line = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // A long entry such as ",[-180.00000,-90.00000]" has 23 characters, well within the
            // buffer.
            std::snprintf(number, sizeof number, "%s[%.5f,%.5f]", i == 0 ? "" : ",",
                          line[i].longitude_deg, line[i].latitude_deg);
            text += number;
        }
        text += "]";
    }
    // When no line qualifies, the coordinates are an empty array and the text is still valid JSON.
    text += "]}}]}\n";
    return text;
}
