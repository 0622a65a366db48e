// The path of one central eclipse as map features, from the path table
// (path_lines.h): the central line and the umbral limits (also at Delta T
// -/+ sigma) as lines, and the umbral path at Delta T and at -/+ sigma as
// areas, in WGS84 longitude and latitude, each split where it crosses the
// antimeridian (RFC 7946, 3.1.9) so that no segment spans more than half
// the globe.
#pragma once

#include <string>
#include <vector>

#include "eclipse/path_lines.h"

// A line or an area, in one or more parts (pieces on either side of the
// antimeridian). A line's part is its points in time order; an area's part
// is one closed ring (first point = last), counterclockwise.
struct PathFeature {
    std::string kind;        // "central_line", "northern_limit", "southern_limit",
                             // "umbral_path", with "_minus_sigma"/"_plus_sigma";
                             // "northern_penumbral_limit", "sunrise_curve",
                             // "sunset_curve", "northern_magnitude_0.2",
                             // "northern_duration_30s" ... (southern_ likewise)
    bool area;
    int sigma_offset;        // -1, 0 or +1: Delta T - sigma, Delta T, + sigma
    std::vector<std::vector<PlacePoint>> parts;
    double first_jd_ut, last_jd_ut;  // the minutes of the path table it spans
};

// The features of the rows of path_table, then the penumbra's limits
// (penumbral_limit_runs of both sides, "northern_penumbral_limit" and
// "southern_penumbral_limit", each run a part), the curves where greatest
// eclipse falls at sunrise and at sunset ("sunrise_curve", "sunset_curve")
// and the isolines of the
// magnitude at greatest eclipse 0.2, 0.4, 0.6 and 0.8 on either side
// ("northern_magnitude_0.2" ...); none for no rows.
std::vector<PathFeature> path_features(const std::vector<PathRow>& rows);
std::vector<PathFeature> path_features(const std::vector<PathRow>& rows,
                                       const BesselianElements& e, double greatest_hours);

// The line through `points` (longitudes in [-180, 180]) cut where a step
// crosses the antimeridian, at the crossing's latitude interpolated on the
// step, each part ending (and the next starting) at +-180.
std::vector<std::vector<PlacePoint>> split_line(const std::vector<PlacePoint>& points);

// The closed ring cut at the antimeridian into rings that each lie within
// [-180, 180] (longitudes made continuous first, then clipped on either
// side of +-180), each counterclockwise.
std::vector<std::vector<PlacePoint>> split_ring(const std::vector<PlacePoint>& ring);
