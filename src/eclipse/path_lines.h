// The path of an eclipse as lines on the ground, from its Besselian
// elements: at an instant, the point of the central line and the northern
// and southern limits of the umbra (or antumbra) and of the penumbra, and
// the path table, a row for every whole minute of UT of the central phase.
//
// A limit at an instant is where the shadow's edge grazes the ground: the
// point at the distance |L| = |l - zeta tan f| from the axis on the
// fundamental plane, across the shadow's motion relative to the turning
// ground (Explanatory Supplement to the Astronomical Ephemeris, 1961, ch. 9:
// the condition (x - xi)(x' - xi') + (y - eta)(y' - eta') = 0). Found in
// rounds from the axis's point (or the limb under it): each takes the
// ground's motion at the last estimate and halves the distance along the
// line across it to where it equals the shadow's radius with zeta there.
#pragma once

#include <optional>
#include <vector>

#include "eclipse/shadow_point.h"

enum class ShadowEdge : unsigned char { penumbra, umbra };

// The limit of `edge` on the side `side` (+1: to the left of the shadow's
// motion on the fundamental plane, the north, as the shadow always moves
// east there; -1: to its right, the south) t_hours from t0, or
// nothing when that limit is off the Earth at the instant.
std::optional<GroundPoint> shadow_limit(const BesselianElements& e, double t_hours,
                                        ShadowEdge edge, int side);

// The point on the side `side` where greatest eclipse has `magnitude` (0
// to 1, the fraction of the Sun's diameter covered as the elements count
// it: the distance from the axis is L1 - magnitude (L1 + L2)) t_hours from
// t0: a point of that magnitude's isoline; magnitude 0 is the penumbra's
// limit. Nothing when it is off the Earth.
std::optional<GroundPoint> magnitude_limit(const BesselianElements& e, double t_hours,
                                           double magnitude, int side);

// The point on the side `side` where the central phase lasts duration_s
// seconds: at the distance s from the axis with 2 sqrt(L2^2 - s^2) / n =
// duration_s, n the shadow's speed over the ground; a point of that
// duration's isoline inside the path. Nothing off the Earth or where the
// central line's duration is shorter.
std::optional<GroundPoint> duration_limit(const BesselianElements& e, double t_hours,
                                          double duration_s, int side);

// The point where greatest eclipse falls at sunrise (sunrise true) or at
// sunset t_hours from t0: on the Earth's limb (zeta = 0), where the
// shadow's axis passes nearest the turning ground at that instant, within
// the penumbra. Sunrise is the limb's western half (xi < 0), where the
// ground turns into the sunlight. Nothing where no such point lies in the
// penumbra.
std::optional<GroundPoint> horizon_limit(const BesselianElements& e, double t_hours, bool sunrise);

// The elements with another Delta T (for the limits at Delta T +- sigma):
// the same shadow, the ground turned under it by the difference.
BesselianElements with_delta_t(const BesselianElements& e, double delta_t_s);

struct PlacePoint {
    double latitude_deg;
    double longitude_east_deg;
};

// One row of the path table.
struct PathRow {
    double jd_ut;                        // a whole minute of UT
    std::optional<PlacePoint> north, south;  // the umbral (antumbral) limits
    PlacePoint central;
    double sun_altitude_deg;             // on the central line, geometric
    double width_km;                     // across the central line
    double duration_s;                   // of the central phase there
    std::optional<PlacePoint> north_minus_sigma, south_minus_sigma;  // Delta T - sigma
    std::optional<PlacePoint> north_plus_sigma, south_plus_sigma;    // Delta T + sigma
};

// The rows of every whole minute of UT at which the axis meets the Earth,
// in time order; none for an eclipse that is not central.
std::vector<PathRow> path_table(const BesselianElements& e, double greatest_hours);

// A limit of the penumbra on one side (shadow_limit's side) at every whole
// minute of UT of the three hours either side of greatest eclipse where it
// lies on the Earth, in time order, cut into runs where it leaves the
// Earth and comes back.
struct LimitPoint {
    PlacePoint place;
    double jd_ut;
    double sun_altitude_deg;  // geometric, at the point and instant
};
std::vector<std::vector<LimitPoint>> penumbral_limit_runs(const BesselianElements& e,
                                                          double greatest_hours, int side);
// The same for the isoline of `magnitude` (magnitude_limit), of the
// central duration (duration_limit), and for the curve of greatest eclipse
// at sunrise or at sunset (horizon_limit).
std::vector<std::vector<LimitPoint>> magnitude_limit_runs(const BesselianElements& e,
                                                          double greatest_hours, double magnitude,
                                                          int side);
std::vector<std::vector<LimitPoint>> duration_limit_runs(const BesselianElements& e,
                                                         double greatest_hours, double duration_s,
                                                         int side);
std::vector<std::vector<LimitPoint>> horizon_limit_runs(const BesselianElements& e,
                                                        double greatest_hours, bool sunrise);

// A curve of the path for maps, refined: the points of every whole minute
// of UT (as the runs above), and between them more points wherever the
// curve bends, halving the step in time until the curve's point in the
// middle of a step lies within half of chord_tolerance_km of the straight
// line between its ends in longitude and latitude (as a map draws it), so
// that the whole step lies within chord_tolerance_km, to steps of 60 s /
// 2^max_halvings at least; and at each end of a run (where the
// curve leaves the Earth or the shadow) the instant found by halving the
// minute end_halvings times (to 6e-11 s: on the limb, where the curve's
// point races over the ground, a microsecond is still 0.1 km), its point
// the run's first or last.
inline constexpr double chord_tolerance_km = 1.0;
inline constexpr int max_halvings = 16;
inline constexpr int end_halvings = 40;

enum class CurveKind : unsigned char {
    central_line,     // the axis's point (axis_point)
    umbral_limit,     // shadow_limit(umbra, side)
    penumbral_limit,  // shadow_limit(penumbra, side)
    magnitude,        // magnitude_limit(value, side)
    duration,         // duration_limit(value seconds, side)
    sunrise,          // horizon_limit(sunrise)
    sunset,           // horizon_limit(sunset)
};
struct PathCurve {
    CurveKind kind;
    int side;          // +1, -1 (shadow_limit's); unused for the others
    double value;      // the magnitude or the duration, s
    int sigma_offset;  // -1, 0, +1: with Delta T - sigma, Delta T, + sigma
};

// How far m lies from the straight line a-b in longitude and latitude, as
// a map draws it: on the plane of m's meridian and parallel (east scaled
// by cos latitude, the equatorial radius), km; a, b within a few hundred
// km of m and not about a pole.
double chord_deviation_km(const PlacePoint& a, const PlacePoint& m, const PlacePoint& b);

// The curve's point t_hours from t0 with the elements' own Delta T (the
// sigma offset not applied), or nothing where it is off the Earth.
std::optional<GroundPoint> curve_point(const BesselianElements& e, const PathCurve& curve,
                                       double t_hours);

// The curve in runs, refined as above, over the three hours either side of
// greatest eclipse, in time order, with the UT of each point for the
// curve's Delta T (the elements' plus sigma_offset sigma).
std::vector<std::vector<LimitPoint>> refined_curve_runs(const BesselianElements& e,
                                                        double greatest_hours,
                                                        const PathCurve& curve);

// The instants (hours from t0, with the elements' Delta T) between which
// the axis meets the Earth, about greatest eclipse; nothing when it does
// not at greatest eclipse. Found to a millisecond.
struct CentralSpan {
    double first_hours, last_hours;
};
std::optional<CentralSpan> central_span(const BesselianElements& e, double greatest_hours);
