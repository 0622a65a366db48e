// The path's lines and areas for maps.
#include "eclipse/path_features.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Longitudes here are in degrees. A step between neighbouring points of more than half a turn is
// read as a crossing of the antimeridian, not as a long segment, so true neighbours must lie less
// than 180 degrees apart.
constexpr double half_turn = 180.0;
constexpr double full_turn = 360.0;

// Twice the signed area in the longitude-latitude plane: positive
// counterclockwise.
double signed_area(const std::vector<PlacePoint>& ring) {
    // The shoelace sum over the edges. The ring must be closed (first point = last), since no edge
    // is added from the last point back to the first. With longitude and latitude (0, 0), (10, 0),
    // (10, 10), (0, 0) the terms are 0, 100 and 0: twice the area of 50, positive for
    // counterclockwise.
    double sum = 0.0;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        sum += ring[i].longitude_east_deg * ring[i + 1].latitude_deg -
               ring[i + 1].longitude_east_deg * ring[i].latitude_deg;
    }
    return sum;
}

// The part of a closed ring on one side of the meridian `boundary`
// (Sutherland-Hodgman against one edge): keep_west keeps longitudes at or
// below it.
std::vector<PlacePoint> clip(const std::vector<PlacePoint>& ring, double boundary, bool keep_west) {
    // A point exactly on the meridian counts as inside for both directions, so the two pieces of a
    // cut ring share it and no gap opens between them.
    const auto inside = [&](const PlacePoint& p) {
        return keep_west ? p.longitude_east_deg <= boundary : p.longitude_east_deg >= boundary;
    };
    std::vector<PlacePoint> out;
    for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
        const PlacePoint& a = ring[i];
        const PlacePoint& b = ring[i + 1];
        if (inside(a)) out.push_back(a);
        // One end is inside and the other is not, so their longitudes differ and the division is
        // sound. From longitude 170, latitude 10 to longitude 190, latitude 20 with the boundary
        // at 180, f is 0.5 and the cut falls at latitude 15. The boundary itself is stored as the
        // longitude, free of rounding.
        if (inside(a) != inside(b)) {
            const double f = (boundary - a.longitude_east_deg) /
                             (b.longitude_east_deg - a.longitude_east_deg);
            out.push_back(PlacePoint{a.latitude_deg + f * (b.latitude_deg - a.latitude_deg), boundary});
        }
    }
    // Each edge gives only its first point and its cut, so the closing point has to be put back. A
    // ring wholly on the other side stays empty.
    if (!out.empty()) out.push_back(out.front());
    return out;
}

void counterclockwise(std::vector<PlacePoint>& ring) {
    // Reversing keeps the ring closed, as its first and last points are equal. A ring of zero area
    // is left as it is.
    if (signed_area(ring) < 0.0) std::reverse(ring.begin(), ring.end());
}

std::vector<PlacePoint> points_of(const std::vector<PathRow>& rows,
                                  std::optional<PlacePoint> PathRow::*member) {
    std::vector<PlacePoint> points;
    for (const PathRow& row : rows) {
        // Rows without this limit are passed over, so the points on either side of such a row
        // become neighbours in the line.
        if (row.*member) points.push_back(*(row.*member));
    }
    return points;
}

// The area between the two limits: the northern forward, the southern
// back, over the minutes where both are on the Earth.
std::vector<PlacePoint> path_ring(const std::vector<PathRow>& rows,
                                  std::optional<PlacePoint> PathRow::*north,
                                  std::optional<PlacePoint> PathRow::*south) {
    std::vector<PlacePoint> ring, back;
    for (const PathRow& row : rows) {
        // A row counts only when it has both limits, which keeps the two sides equally long and
        // paired minute by minute.
        if (!(row.*north) || !(row.*south)) continue;
        ring.push_back(*(row.*north));
        back.push_back(*(row.*south));
    }
    if (ring.empty()) return ring;
    // The southern points go in backwards so that the outline runs out along one limit and returns
    // along the other without crossing itself between them. One row gives only 3 points (north,
    // south, north), which split_ring then drops; two rows give 5.
    ring.insert(ring.end(), back.rbegin(), back.rend());
    ring.push_back(ring.front());
    return ring;
}

}  // namespace

std::vector<std::vector<PlacePoint>> split_line(const std::vector<PlacePoint>& points) {
    std::vector<std::vector<PlacePoint>> parts;
    if (points.empty()) return parts;
    // The first part is opened here, so parts.back() is valid throughout the loop and no part is
    // ever empty.
    parts.push_back({points.front()});
    for (std::size_t i = 1; i < points.size(); ++i) {
        const PlacePoint& a = points[i - 1];
        const PlacePoint& b = points[i];
        const double step = b.longitude_east_deg - a.longitude_east_deg;
        if (std::fabs(step) > half_turn) {
            // Across the antimeridian: eastward when b's longitude jumps down.
            const double edge = step < 0.0 ? half_turn : -half_turn;
            // b is moved by a full turn to lie beyond the edge, which makes the longitudes
            // continuous for the interpolation. From longitude 170, latitude 10 to longitude -170,
            // latitude 20 the step is -340, b becomes 190 and f is 0.5: one part ends at latitude
            // 15, longitude 180, and the next starts at latitude 15, longitude -180.
            const double b_unwrapped = b.longitude_east_deg + (step < 0.0 ? full_turn : -full_turn);
            const double f = (edge - a.longitude_east_deg) / (b_unwrapped - a.longitude_east_deg);
            const double latitude = a.latitude_deg + f * (b.latitude_deg - a.latitude_deg);
            parts.back().push_back(PlacePoint{latitude, edge});
            parts.push_back({PlacePoint{latitude, -edge}});
        }
        parts.back().push_back(b);
    }
    return parts;
}

std::vector<std::vector<PlacePoint>> split_ring(const std::vector<PlacePoint>& ring) {
    std::vector<std::vector<PlacePoint>> pieces;
    // A closed triangle already takes 4 points, so anything shorter bounds no area.
    if (ring.size() < 4) return pieces;
    std::vector<PlacePoint> continuous = ring;
    // Each longitude is compared with the one before it after that one's own shift, so a shift
    // carries on along the ring: 170, -170, -160 becomes 170, 190, 200. Clipping needs this, as it
    // interpolates along the edges.
    for (std::size_t i = 1; i < continuous.size(); ++i) {
        double& lon = continuous[i].longitude_east_deg;
        const double previous = continuous[i - 1].longitude_east_deg;
        while (lon - previous > half_turn) lon -= full_turn;
        while (lon - previous < -half_turn) lon += full_turn;
    }
    double west = continuous.front().longitude_east_deg, east = west;
    for (const PlacePoint& p : continuous) {
        west = std::min(west, p.longitude_east_deg);
        east = std::max(east, p.longitude_east_deg);
    }
    if (east <= half_turn && west >= -half_turn) {
        pieces.push_back(continuous);
    } else {
        // Across +180 (or -180): the two sides of it, the far one brought
        // back by a turn.
        const double edge = east > half_turn ? half_turn : -half_turn;
        const double shift = east > half_turn ? -full_turn : full_turn;
        // With the edge at 180, near keeps longitudes up to 180 and far those from 180 on, so that
        // far's 180 to 200 becomes -180 to -160 after the shift. With the edge at -180 the sides
        // and the shift are mirrored.
        std::vector<PlacePoint> near = clip(continuous, edge, edge > 0.0);
        std::vector<PlacePoint> far = clip(continuous, edge, edge < 0.0);
        for (PlacePoint& p : far) p.longitude_east_deg += shift;
        if (near.size() >= 4) pieces.push_back(near);
        if (far.size() >= 4) pieces.push_back(far);
    }
    // Orientation is settled last, in one place for cut and uncut rings alike, because the input
    // may run either way round.
    for (std::vector<PlacePoint>& piece : pieces) counterclockwise(piece);
    return pieces;
}

std::vector<PathFeature> path_features(const std::vector<PathRow>& rows) {
    std::vector<PathFeature> features;
    if (rows.empty()) return features;
    // All features carry the time span of the whole table, even a limit that is absent from some
    // of its rows.
    const double first = rows.front().jd_ut, last = rows.back().jd_ut;
    std::vector<PlacePoint> central;
    for (const PathRow& row : rows) central.push_back(row.central);
    features.push_back({"central_line", false, 0, split_line(central), first, last});
    struct Limit {
        const char* kind;
        int sigma;
        // A pointer to member lets one loop serve all six limits; points_of reads the chosen field
        // from each row.
        std::optional<PlacePoint> PathRow::*member;
    };
    constexpr Limit limits[] = {
        {"northern_limit", 0, &PathRow::north},
        {"southern_limit", 0, &PathRow::south},
        {"northern_limit_minus_sigma", -1, &PathRow::north_minus_sigma},
        {"southern_limit_minus_sigma", -1, &PathRow::south_minus_sigma},
        {"northern_limit_plus_sigma", 1, &PathRow::north_plus_sigma},
        {"southern_limit_plus_sigma", 1, &PathRow::south_plus_sigma},
    };
    for (const Limit& limit : limits) {
        const std::vector<PlacePoint> points = points_of(rows, limit.member);
        if (points.size() >= 2) {
            features.push_back({limit.kind, false, limit.sigma, split_line(points), first, last});
        }
    }
    struct Area {
        const char* kind;
        int sigma;
        std::optional<PlacePoint> PathRow::*north;
        std::optional<PlacePoint> PathRow::*south;
    };
    constexpr Area areas[] = {
        {"umbral_path", 0, &PathRow::north, &PathRow::south},
        {"umbral_path_minus_sigma", -1, &PathRow::north_minus_sigma, &PathRow::south_minus_sigma},
        {"umbral_path_plus_sigma", 1, &PathRow::north_plus_sigma, &PathRow::south_plus_sigma},
    };
    for (const Area& area : areas) {
        // The ring is built across the antimeridian as if it were not there, and only then cut. An
        // area with no pieces left adds no feature.
        std::vector<std::vector<PlacePoint>> pieces = split_ring(path_ring(rows, area.north, area.south));
        if (!pieces.empty()) features.push_back({area.kind, true, area.sigma, pieces, first, last});
    }
    return features;
}

// Here the rows give only the time span, and the empty result when there are none. The shapes come
// from refined_curve_runs on the elements, so rows, e and greatest_hours must belong to the same
// eclipse.
std::vector<PathFeature> path_features(const std::vector<PathRow>& rows,
                                       const BesselianElements& e, double greatest_hours) {
    std::vector<PathFeature> features;
    if (rows.empty()) return features;
    const double first = rows.front().jd_ut, last = rows.back().jd_ut;
    using Runs = std::vector<std::vector<LimitPoint>>;
    const auto runs_of = [&](CurveKind kind, int side, double value, int sigma) {
        return refined_curve_runs(e, greatest_hours, PathCurve{kind, side, value, sigma});
    };
    const auto add_runs = [&](const std::string& kind, int sigma, const Runs& runs) {
        std::vector<std::vector<PlacePoint>> parts;
        for (const std::vector<LimitPoint>& run : runs) {
            // A run stays apart from the others, so separate stretches of a curve are not joined.
            // A single point makes no line, and a curve left without parts adds no feature.
            if (run.size() < 2) continue;
            std::vector<PlacePoint> points;
            for (const LimitPoint& p : run) points.push_back(p.place);
            for (auto& part : split_line(points)) parts.push_back(std::move(part));
        }
        if (parts.empty()) return;
        features.push_back({kind, false, sigma, std::move(parts), first, last});
    };
    // The umbral limits at Delta T and at -/+ sigma; the shadow moves east
    // on the fundamental plane (x grows): its left, side +1, is the north.
    struct Band {
        int sigma;
        const char* suffix;
    };
    constexpr Band bands[] = {{0, ""}, {-1, "_minus_sigma"}, {1, "_plus_sigma"}};
    // The runs are kept because they are used twice, as limit lines and as the sides of the areas.
    // The index is that of bands, so north[1] and south[1] belong to sigma -1.
    Runs north[3], south[3];
    for (int i = 0; i < 3; ++i) {
        north[i] = runs_of(CurveKind::umbral_limit, 1, 0.0, bands[i].sigma);
        south[i] = runs_of(CurveKind::umbral_limit, -1, 0.0, bands[i].sigma);
    }
    add_runs("central_line", 0, runs_of(CurveKind::central_line, 0, 0.0, 0));
    for (int i = 0; i < 3; ++i) {
        add_runs(std::string("northern_limit") + bands[i].suffix, bands[i].sigma, north[i]);
        add_runs(std::string("southern_limit") + bands[i].suffix, bands[i].sigma, south[i]);
    }
    // Each area: the northern limit forward, the southern back, from end
    // to end of each (where they meet the curves of sunrise and sunset).
    for (int i = 0; i < 3; ++i) {
        // Unlike the lines, an area joins all runs of a limit end to end into one side, so their
        // order decides the outline. Both sides must have points, or the area is left out.
        std::vector<PlacePoint> ring, back;
        for (const auto& run : north[i]) {
            for (const LimitPoint& p : run) ring.push_back(p.place);
        }
        for (const auto& run : south[i]) {
            for (const LimitPoint& p : run) back.push_back(p.place);
        }
        if (ring.empty() || back.empty()) continue;
        ring.insert(ring.end(), back.rbegin(), back.rend());
        ring.push_back(ring.front());
        std::vector<std::vector<PlacePoint>> pieces = split_ring(ring);
        if (!pieces.empty()) {
            features.push_back({std::string("umbral_path") + bands[i].suffix, true, bands[i].sigma,
                                std::move(pieces), first, last});
        }
    }
    struct Isoline {
        double magnitude;
        const char* north;
        const char* south;
    };
    // The magnitudes of the published maps' isolines.
    constexpr Isoline isolines[] = {
        {0.2, "northern_magnitude_0.2", "southern_magnitude_0.2"},
        {0.4, "northern_magnitude_0.4", "southern_magnitude_0.4"},
        {0.6, "northern_magnitude_0.6", "southern_magnitude_0.6"},
        {0.8, "northern_magnitude_0.8", "southern_magnitude_0.8"},
    };
    add_runs("northern_penumbral_limit", 0, runs_of(CurveKind::penumbral_limit, 1, 0.0, 0));
    add_runs("southern_penumbral_limit", 0, runs_of(CurveKind::penumbral_limit, -1, 0.0, 0));
    add_runs("sunrise_curve", 0, runs_of(CurveKind::sunrise, 0, 0.0, 0));
    add_runs("sunset_curve", 0, runs_of(CurveKind::sunset, 0, 0.0, 0));
    for (const Isoline& isoline : isolines) {
        add_runs(isoline.north, 0, runs_of(CurveKind::magnitude, 1, isoline.magnitude, 0));
        add_runs(isoline.south, 0, runs_of(CurveKind::magnitude, -1, isoline.magnitude, 0));
    }
    // Inside the path, the central duration every 30 s up to the longest.
    constexpr double duration_step_s = 30.0;
    // The loop has no bound of its own: it ends at the first duration for which neither side has a
    // run. If 30, 60 and 90 s give runs and 120 s gives none, the last features are those of 90 s.
    // A side that is empty alone does not stop it.
    for (double duration = duration_step_s;; duration += duration_step_s) {
        // The cast to int keeps decimals out of the name: 30.0 becomes "30s", where std::to_string
        // on the double would give "30.000000".
        const std::string seconds = std::to_string(static_cast<int>(duration)) + "s";
        const Runs north_runs = runs_of(CurveKind::duration, 1, duration, 0);
        const Runs south_runs = runs_of(CurveKind::duration, -1, duration, 0);
        if (north_runs.empty() && south_runs.empty()) break;
        add_runs("northern_duration_" + seconds, 0, north_runs);
        add_runs("southern_duration_" + seconds, 0, south_runs);
    }
    return features;
}
