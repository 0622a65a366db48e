// The path of one central eclipse as a map's lines.
#include "output/map_path.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "output/text_values.h"
#include "time/civil_instant.h"

namespace {

// Sorts an eclipse's path into the lists a map draws from: features that are not areas become
// lines classed by their kind's name, and table rows become sigma rings and ten-minute ticks. The
// features and the rows are read independently, and all results are appended to the map, so a
// second call adds to what the first left.
MapLine map_line(const std::vector<PlacePoint>& part) {
    MapLine line;
    line.reserve(part.size());
    for (const PlacePoint& p : part) line.push_back(MapPoint{p.longitude_east_deg, p.latitude_deg});
    return line;
}

bool starts_with(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
bool ends_with(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// "northern_duration_90s" -> "1 min 30 s".
std::string duration_label(const std::string& kind) {
    // The digits after the last underscore count: from "90s" stoi reads 90 and stops at the s. A
    // kind with no number there makes it throw.
    const int seconds = std::stoi(kind.substr(kind.rfind('_') + 1));
    std::string label;
    if (seconds >= 60) label = std::to_string(seconds / 60) + " min";
    // Zero parts are dropped: 60 gives "1 min", 45 gives "45 s".
    if (seconds % 60 != 0) label += (label.empty() ? "" : " ") + std::to_string(seconds % 60) + " s";
    return label;
}

}  // namespace

void add_map_path(MapGrid& map, const std::vector<PathFeature>& features,
                  const std::vector<PathRow>& rows) {
    for (const PathFeature& f : features) {
        if (f.area) continue;
        MapLineKind kind;
        std::string label;
        if (f.kind == "central_line") {
            kind = MapLineKind::central;
        } else if (f.kind == "northern_limit" || f.kind == "southern_limit") {
            kind = MapLineKind::limit;
        } else if ((starts_with(f.kind, "northern_limit_") || starts_with(f.kind, "southern_limit_")) &&
                   (ends_with(f.kind, "_minus_sigma") || ends_with(f.kind, "_plus_sigma"))) {
            kind = MapLineKind::limit_sigma;
        } else if (f.kind == "sunrise_curve" || f.kind == "sunset_curve") {
            kind = MapLineKind::horizon;
        } else if (f.kind.find("_duration_") != std::string::npos) {
            kind = MapLineKind::duration;
            label = duration_label(f.kind);
        } else {
            // Leaving here keeps an unlisted kind off the map and `kind` from being read unset.
            continue;
        }
        // Each part is a line of its own, so separate parts are not joined; all carry the
        // feature's label, empty except for isolines.
        for (const auto& part : f.parts) map.path_lines.push_back({kind, map_line(part), label});
    }
    // The band on each side: the limit at - sigma out and the one at + sigma
    // back, a ring for every run of rows that have both, cut where a step
    // would cross the antimeridian.
    using Limit = std::optional<PlacePoint> PathRow::*;
    // Member pointers let one loop body serve both the north and the south band.
    for (const auto& [minus, plus] : {std::pair<Limit, Limit>{&PathRow::north_minus_sigma,
                                                              &PathRow::north_plus_sigma},
                                      std::pair<Limit, Limit>{&PathRow::south_minus_sigma,
                                                              &PathRow::south_plus_sigma}}) {
        std::vector<const PathRow*> run;
        // Three rows give six points: minus 1, 2, 3, then plus 3, 2, 1. A single row encloses
        // nothing and is dropped, but the run is still emptied.
        const auto close = [&]() {
            if (run.size() >= 2) {
                MapLine ring;
                for (const PathRow* r : run) {
                    ring.push_back({(r->*minus)->longitude_east_deg, (r->*minus)->latitude_deg});
                }
                for (auto r = run.rbegin(); r != run.rend(); ++r) {
                    ring.push_back({((*r)->*plus)->longitude_east_deg, ((*r)->*plus)->latitude_deg});
                }
                map.sigma_rings.push_back(std::move(ring));
            }
            run.clear();
        };
        for (const PathRow& row : rows) {
            const bool both = (row.*minus).has_value() && (row.*plus).has_value();
            // From 179 to -179 the difference is 358, so the run is cut; this row then starts the
            // next one.
            if (both && !run.empty() &&
                (std::fabs((row.*minus)->longitude_east_deg - (run.back()->*minus)->longitude_east_deg) > 180.0 ||
                 std::fabs((row.*plus)->longitude_east_deg - (run.back()->*plus)->longitude_east_deg) > 180.0)) {
                close();
            }
            if (both) run.push_back(&row);
            else close();
        }
        // A run that reaches the last row has no later row to close it.
        close();
    }
    // The rows are at whole minutes of UT: a tick at every tenth.
    for (const PathRow& row : rows) {
        const CivilInstant ut = civil_instant(row.jd_ut);
        if (ut.minute % 10 != 0 || ut.second != 0) continue;
        std::string label = hh_mm_ss(ut).substr(0, 5);
        map.ticks.push_back(
            {MapPoint{row.central.longitude_east_deg, row.central.latitude_deg}, label + " UT"});
    }
}
