// The apparent Moon and the equation of the equinoxes fitted over a stretch.
#include "ephem/apparent_moon_series.h"

#include <cmath>

#include "ephem/apparent_places.h"
#include "ephem/true_of_date.h"
#include "ephem/numeric.h"

namespace {

constexpr int node_count = apparent_moon_series_nodes;  // the most

// The fit through the values at the instants evaluated, each first carried
// to its node by the slope of a fit through the values as they are: a Julian
// Day rounds to some 2e-10 day, over which the Moon moves up to 4e-9 deg, far
// more than the fit's own error.
ChebyshevFit fit_at_nodes(double centre, double half_width, int count,
                          double (&values)[node_count], const double (&rounding_days)[node_count]) {
    const ChebyshevFit rough = chebyshev_fit(centre, half_width, values, count);
    for (int k = 0; k < count; ++k) {
        const double evaluated = centre + (chebyshev_node_offset(half_width, k, count) -
                                           rounding_days[k]);
        values[k] = values[k] + chebyshev_slope(rough, evaluated) * rounding_days[k];
    }
    return chebyshev_fit(centre, half_width, values, count);
}

// The fits through `count` nodes (1 to apparent_moon_series_nodes).
ApparentMoonSeries series_through(double jde_begin, double jde_end, int count) {
    const double centre = 0.5 * (jde_begin + jde_end);
    const double half_width = 0.5 * (jde_end - jde_begin);
    double right_ascension[node_count];
    double declination[node_count];
    double parallax[node_count];
    double sin_parallax[node_count];
    double sidereal_less_era[node_count];
    double x[node_count];
    double y[node_count];
    double z[node_count];
    double rounding_days[node_count];  // node less the instant evaluated
    for (int k = 0; k < count; ++k) {
        const double offset = chebyshev_node_offset(half_width, k, count);
        const double jde = centre + offset;
        rounding_days[k] = offset - (jde - centre);
        const TrueOfDate frame = true_of_date(jde);
        const ApparentMoon moon = apparent_moon(jde, frame);
        // Each right ascension on the turn of the one before it: the Moon
        // moves less than 20 deg in a stretch.
        right_ascension[k] = k == 0 ? moon.equatorial.right_ascension
                                    : unwrapped_near(moon.equatorial.right_ascension,
                                                     right_ascension[k - 1]);
        declination[k] = moon.equatorial.declination;
        parallax[k] = moon.parallax;
        sin_parallax[k] = std::sin(moon.parallax * deg_to_rad);
        sidereal_less_era[k] = frame.sidereal_less_era_hours;
        const double distance = 1.0 / sin_parallax[k];
        const double declination_rad = declination[k] * deg_to_rad;
        const double ascension_rad = right_ascension[k] * deg_to_rad;
        x[k] = distance * std::cos(declination_rad) * std::cos(ascension_rad);
        y[k] = distance * std::cos(declination_rad) * std::sin(ascension_rad);
        z[k] = distance * std::sin(declination_rad);
    }
    return ApparentMoonSeries{
        fit_at_nodes(centre, half_width, count, right_ascension, rounding_days),
        fit_at_nodes(centre, half_width, count, declination, rounding_days),
        fit_at_nodes(centre, half_width, count, parallax, rounding_days),
        fit_at_nodes(centre, half_width, count, sin_parallax, rounding_days),
        fit_at_nodes(centre, half_width, count, sidereal_less_era, rounding_days),
        fit_at_nodes(centre, half_width, count, x, rounding_days),
        fit_at_nodes(centre, half_width, count, y, rounding_days),
        fit_at_nodes(centre, half_width, count, z, rounding_days)};
}

}  // namespace

ApparentMoonSeries make_apparent_moon_series(double jde_begin, double jde_end) {
    return series_through(jde_begin, jde_end,
                                        apparent_moon_series_nodes_for(jde_end - jde_begin));
}

SeriesMoon apparent_moon_from_series(const ApparentMoonSeries& series, double jde) {
    SeriesMoon moon{};
    moon.equatorial.right_ascension =
        normalize_degrees(chebyshev_value(series.right_ascension, jde), 360.0);
    moon.equatorial.declination = chebyshev_value(series.declination, jde);
    moon.parallax = chebyshev_value(series.parallax, jde);
    moon.sin_parallax = chebyshev_value(series.sin_parallax, jde);
    moon.sidereal_less_era_hours = chebyshev_value(series.sidereal_less_era_hours, jde);
    return moon;
}

SeriesMoonVector moon_vector_from_series(const ApparentMoonSeries& series, double jde) {
    return SeriesMoonVector{chebyshev_value(series.x, jde), chebyshev_value(series.y, jde),
                            chebyshev_value(series.z, jde),
                            chebyshev_value(series.sidereal_less_era_hours, jde)};
}
