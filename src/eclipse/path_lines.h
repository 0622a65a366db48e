// The path of an eclipse as lines on the ground, from its Besselian
// elements: at an instant, the point of the central line and the northern
// and southern limits of the umbra (or antumbra) and of the penumbra, and
// the path table, a row for every whole minute of UT of the central phase.
//
// A limit at an instant is where the shadow's edge grazes the ground: the
// point at the distance |L| = |l - zeta tan f| from the axis on the
// fundamental plane, across the shadow's motion relative to the turning
// ground (Explanatory Supplement to the Astronomical Ephemeris, 1961, ch. 9:
// the condition (x - xi)(x' - xi') + (y - eta)(y' - eta') = 0). Found by
// iteration from the axis's point, each step taking zeta and the ground's
// motion at the last estimate; six steps bring it to below a metre.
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

// The instants (hours from t0, with the elements' Delta T) between which
// the axis meets the Earth, about greatest eclipse; nothing when it does
// not at greatest eclipse. Found to a millisecond.
struct CentralSpan {
    double first_hours, last_hours;
};
std::optional<CentralSpan> central_span(const BesselianElements& e, double greatest_hours);
