// Ecliptic to equatorial to horizontal coordinates, in degrees.
#include "ephem/coordinates.h"

#include <cmath>

#include "ephem/numeric.h"
#include "time/sidereal_time.h"
#include "time/time_units.h"

namespace {

// Figure of the Earth: the ratio of the polar to the equatorial radius and
// the equatorial radius (IAU 1976, as Meeus, Astronomical Algorithms, ch. 11).
constexpr double polar_to_equatorial_ratio = 0.99664719;
constexpr double equatorial_radius_m = 6378140.0;

}  // namespace

SineCosine sine_cosine(double angle_deg) {
    return SineCosine{std::sin(angle_deg * deg_to_rad),
                      std::cos(angle_deg * deg_to_rad)};
}

ParallaxFactors observer_parallax_factors(double latitude, double height_m) {
    // u: the reduced (parametric) latitude on the ellipsoid.
    const double u_deg =
        std::atan(polar_to_equatorial_ratio * std::tan(latitude * deg_to_rad)) *
        rad_to_deg;
    // The height runs along the ellipsoid's normal, which meets the equator at the geographic
    // latitude, so its terms below take latitude and not u. A height of 6378.14 m adds 0.001
    // radius along that normal.
    const double height_ratio = height_m / equatorial_radius_m;
    ParallaxFactors p{};
    p.rho_sin_phi = polar_to_equatorial_ratio * std::sin(u_deg * deg_to_rad) +
                    height_ratio * std::sin(latitude * deg_to_rad);
    p.rho_cos_phi = std::cos(u_deg * deg_to_rad) +
                    height_ratio * std::cos(latitude * deg_to_rad);
    return p;
}

EquatorialCoordinates ecliptic_to_equatorial(double obliquity_deg,
                                             EclipticCoordinates ecliptic) {
    return ecliptic_to_equatorial(sine_cosine(obliquity_deg), ecliptic);
}

EquatorialCoordinates ecliptic_to_equatorial(SineCosine eps,
                                             EclipticCoordinates ecliptic) {
    const double beta_rad = ecliptic.latitude * deg_to_rad;
    const double lambda_rad = ecliptic.longitude * deg_to_rad;

    // Both arguments are the equatorial components divided by cos(beta), which is positive away
    // from the ecliptic poles, so atan2 still finds the right quadrant. For longitude 270 and
    // latitude 0 it gives -90, which the next step turns into 270.
    double alpha = std::atan2(std::sin(lambda_rad) * eps.cosine -
                                  std::tan(beta_rad) * eps.sine,
                              std::cos(lambda_rad)) *
                   rad_to_deg;
    if (alpha < 0.0) alpha = alpha + 360.0;
    const double delta =
        std::asin(std::sin(beta_rad) * eps.cosine +
                  std::cos(beta_rad) * eps.sine * std::sin(lambda_rad)) *
        rad_to_deg;
    return EquatorialCoordinates{delta, alpha};
}

EquatorialCoordinates topocentric_place(double jd_ut, double sin_parallax,
                                        EquatorialCoordinates geocentric,
                                        ObserverSite site) {
    return topocentric_place(sidereal_time_hours(jd_ut, site.longitude), sin_parallax,
                             geocentric,
                             observer_parallax_factors(site.latitude, site.height_m));
}

// Subtracts the site's vector from the body's, in units of the body's distance, which is why each
// parallax factor is multiplied by sin_parallax.
EquatorialCoordinates topocentric_place(double theta_hours, double sin_parallax,
                                        EquatorialCoordinates geocentric,
                                        ParallaxFactors rho) {
    // Geocentric hour angle, degrees, not reduced.
    const double hour_angle =
        degrees_per_hour * theta_hours - geocentric.right_ascension;
    // Only the sine and cosine of the hour angle are used, so whole turns in it do no harm.
    const double h_rad = hour_angle * deg_to_rad;
    const double delta_rad = geocentric.declination * deg_to_rad;

    const double denominator =
        std::cos(delta_rad) - rho.rho_cos_phi * sin_parallax * std::cos(h_rad);
    // A body west of the meridian has a positive hour angle and is shifted to a smaller right
    // ascension. With rho_cos_phi 1, sin_parallax 0.0166, declination 0 and hour angle 90 the
    // shift is -0.951 degrees.
    const double delta_alpha =
        std::atan2(-rho.rho_cos_phi * sin_parallax * std::sin(h_rad),
                   denominator) *
        rad_to_deg;
    // The denominator is the topocentric equatorial component times cos(delta_alpha), so the same
    // cosine must multiply the numerator, and delta_alpha has to be found first. While the
    // denominator is positive the result stays within 90 degrees of the equator.
    const double delta_prime =
        std::atan2((std::sin(delta_rad) - rho.rho_sin_phi * sin_parallax) *
                       std::cos(delta_alpha * deg_to_rad),
                   denominator) *
        rad_to_deg;
    return EquatorialCoordinates{delta_prime,
                                 geocentric.right_ascension + delta_alpha};
}

double topocentric_distance(double geocentric_distance, HourAngleCoordinates topocentric,
                            ParallaxFactors rho) {
    const double delta_rad = topocentric.declination * deg_to_rad;
    const double h_rad = topocentric.hour_angle * deg_to_rad;
    // u'.r: the site's vector along the topocentric direction.
    const double along = rho.rho_cos_phi * std::cos(delta_rad) * std::cos(h_rad) +
                         rho.rho_sin_phi * std::sin(delta_rad);
    const double r2 = rho.rho_cos_phi * rho.rho_cos_phi + rho.rho_sin_phi * rho.rho_sin_phi;
    // With the body farther from the Earth's centre than the site, the root exceeds |along|, so
    // this is the one positive solution. For a distance of 60.3 and a site one radius out, a body
    // overhead gives 59.3.
    return -along +
           std::sqrt(along * along - r2 + geocentric_distance * geocentric_distance);
}

HorizontalCoordinates equatorial_to_horizontal(double latitude_deg,
                                               HourAngleCoordinates place) {
    return equatorial_to_horizontal(sine_cosine(latitude_deg), place);
}

HorizontalCoordinates equatorial_to_horizontal(SineCosine phi,
                                               HourAngleCoordinates place) {
    const double delta_rad = place.declination * deg_to_rad;
    const double h_rad = place.hour_angle * deg_to_rad;

    // Dividing both arguments by cos(delta) leaves the quadrant unchanged. At latitude 50 and
    // declination 0, hour angle 0 gives azimuth 0 and altitude 40, and hour angle 90 gives azimuth
    // 90 and altitude 0.
    const double azimuth =
        std::atan2(std::sin(h_rad), std::cos(h_rad) * phi.sine -
                                        std::tan(delta_rad) * phi.cosine) *
        rad_to_deg;
    const double altitude =
        std::asin(phi.sine * std::sin(delta_rad) +
                  phi.cosine * std::cos(delta_rad) * std::cos(h_rad)) *
        rad_to_deg;
    return HorizontalCoordinates{altitude, azimuth};
}

// The east difference enters only through its sine and cosine and needs no reduction: right
// ascensions 359 and 1 differ by -358, which acts as 2. Between two points on the equator, a
// difference of -90 gives -90 from atan2 and 270 after the wrap.
double great_circle_bearing(double from_latitude_deg, double to_latitude_deg, double east_deg) {
    const double d1 = from_latitude_deg * deg_to_rad;
    const double d2 = to_latitude_deg * deg_to_rad;
    const double da = east_deg * deg_to_rad;
    double angle_deg = std::atan2(std::sin(da) * std::cos(d2),
                                  std::cos(d1) * std::sin(d2) -
                                      std::sin(d1) * std::cos(d2) * std::cos(da)) *
                       rad_to_deg;
    if (angle_deg < 0.0) angle_deg = angle_deg + 360.0;
    return angle_deg;
}

double north_position_angle(EquatorialCoordinates from, EquatorialCoordinates to) {
    // The right ascension grows toward the east.
    return great_circle_bearing(from.declination, to.declination,
                                to.right_ascension - from.right_ascension);
}
