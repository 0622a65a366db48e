// A site's place against the path of a central eclipse, at the site's own
// greatest eclipse: its distance from the central line across the path,
// km, signed (north positive), and its depth in the path (0 on the
// central line, 1 on a limit of the umbra or antumbra, above 1 outside
// the path). From the Besselian elements at that instant (Explanatory
// Supplement to the Astronomical Ephemeris, 1961, ch. 9):
//
//   the shadow moves over the turning ground with (a, b) = (x' - xi',
//   y' - eta') on the fundamental plane; the site's offset from the axis
//   across that motion, to its left positive (the north, as the shadow
//   always moves east there: path_lines.h's side +1), is
//       s = ((eta - y) a - (xi - x) b) / n,   n = sqrt(a^2 + b^2),
//   Earth radii; the umbra's radius at the site is L2 = l2 - zeta tan f2;
//       depth = m / |L2|,   m = sqrt((xi - x)^2 + (eta - y)^2),
//   the site's whole distance from the axis, which at its own greatest
//   eclipse is |s| (a limit is where that finds it |L2| from the axis,
//   path_lines.h); where the horizon cuts the eclipse before or after that
//   instant, m still says whether the umbra holds the site (depth below 1)
//   at the row's greatest eclipse. The distance on the ground
//       distance = s a_km / sqrt(zeta^2 + u^2),   u = (xi a + eta b) / n,
//   the ground across the track being tilted against the plane by the
//   Sun's altitude and the curvature, as in the path's width
//   (shadow_point.h), here at the site.
//
// Accuracy, against the ground distance from the site to the nearest
// point of the central line (chord between the two points of the
// ellipsoid), 2024-04-08 and 2027-08-02: within 0.011 km up to 10 km from
// the line and 0.375 km on the limits, 95 to 135 km from it (the stretch
// takes the ellipsoid's section for a circle); the depth on the limits
// within 2e-6 of 1 (path_distance_test). Over the canons of 1000..3000 at
// five sites the depth is below 1 on exactly the rows that see a total or
// annular phase; the local circumstances' umbra is a little smaller than
// the elements' (path_lines_test), so a row within some 0.01 of depth 1
// may disagree. The linear stretch
// grows its error with the square of the distance, so far outside the
// path (thousands of km) the distance is a measure across the track on
// the plane rather than a ground distance; it stays defined there.
#pragma once

#include <optional>

#include "eclipse/besselian_elements.h"
#include "eclipse/shadow_point.h"
#include "local/circumstances.h"

struct PathDistance {
    double central_distance_km;  // signed: north of the central line positive
    double path_depth;           // 0 on the central line, 1 on a limit
};

// The site of fundamental coordinates `site` (fundamental_place) against
// the shadow of elements `at` with rates `rates` (per hour, mu the true
// Greenwich hour angle: elements_for_ut, element_rates_at) at that
// instant.
PathDistance path_distance(const InstantElements& at, const InstantElements& rates,
                           const FundamentalPlace& site);

// The elements of e's candidate (modern model) at offset_days from its
// epoch, from the candidate's own Sun and Moon over the window
// (e.sun_window, candidate_moon_series), with mu the true Greenwich hour
// angle of that instant's UT: the same shadow as the local circumstances
// see, within 1e-8 degree of the direct places (apparent_moon_series.h).
// |offset_days| at most e.sun_window.half_width_days.
InstantElements window_elements(Evaluation& e, double offset_days);

// For a row of the modern model: the site of e (its height counted)
// against the path at offset_days from e's epoch (the row's greatest
// eclipse), or nothing when the eclipse has no central line: its axis
// misses the Earth at greatest eclipse (the least distance of the axis
// from the Earth's centre, global_circumstances.h's `central`). Costs some
// twenty evaluations of the window's fits, no ephemeris.
std::optional<PathDistance> row_path_distance(Evaluation& e, double offset_days);
