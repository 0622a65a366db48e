// The Delta T band of a many-site walk from the candidate's elements in the
// fundamental frame.
#include "canon/element_band.h"

#include <algorithm>
#include <cmath>

#include "canon/canon_settings.h"
#include "ephem/numeric.h"
#include "local/disc_geometry.h"
#include "time/delta_t_smh2016.h"
#include "time/time_units.h"
#include "ephem/true_of_date.h"

namespace {

// The Earth rotation angle's rate, degrees per day of UT: 1.00273781191135448
// turns a day (IERS Conventions 2003, as ERFA's eraEra00 takes it).
constexpr double rotation_deg_per_ut_day = 360.0 * 1.00273781191135448;
// Newton steps before a sample is left to the direct minimisation. From the
// record's greatest eclipse they settle after 1.0 to 2.5 evaluations of the
// frame on average and 6 at most (the guard test, sigma from 1 s in 2026 to
// 150 s in -500); from the neighbouring sample's minimum, as the band
// starts them, no more.
constexpr int max_newton_steps = 16;

// The Chebyshev interpolant re-expanded in powers of its argument.
FramePolynomial in_powers(const ChebyshevFit& fit) {
    FramePolynomial p{};
    p.count = fit.count;
    // The coefficients, in powers, of T_(j-1) and T_j.
    double before[max_chebyshev_nodes] = {};
    double now[max_chebyshev_nodes] = {};
    now[0] = 1.0;
    for (int j = 0; j < fit.count; ++j) {
        for (int i = 0; i <= j; ++i) p.c[i] = p.c[i] + fit.coefficients[j] * now[i];
        // T_1 = u; then T_(j+1) = 2 u T_j - T_(j-1).
        double next[max_chebyshev_nodes] = {};
        for (int i = 0; i + 1 < max_chebyshev_nodes && i <= j; ++i) {
            next[i + 1] = j == 0 ? now[i] : 2.0 * now[i];
        }
        if (j > 0) {
            for (int i = 0; i < j; ++i) next[i] = next[i] - before[i];
        }
        for (int i = 0; i < max_chebyshev_nodes; ++i) {
            before[i] = now[i];
            now[i] = next[i];
        }
    }
    return p;
}

FramePolynomial fit_in_powers(double half_width, const double* values) {
    return in_powers(chebyshev_fit(0.0, half_width, values, band_element_nodes));
}

// A polynomial's value at u and its rate per day (per_day = 1 / half-width).
struct ValueRate {
    double value;
    double rate;
};

ValueRate value_rate(const FramePolynomial& p, double u, double per_day) {
    double value = p.c[p.count - 1];
    double rate = 0.0;
    for (int i = p.count - 2; i >= 0; --i) {
        rate = rate * u + value;
        value = value * u + p.c[i];
    }
    return ValueRate{value, rate * per_day};
}

double value_at(const FramePolynomial& p, double u) {
    double value = p.c[p.count - 1];
    for (int i = p.count - 2; i >= 0; --i) value = value * u + p.c[i];
    return value;
}

// One site in the frame for one value of Delta T.
struct SiteInFrame {
    double rho_sin_phi, rho_cos_phi;  // geocentric, Earth radii
    // The Earth rotation angle at the epoch's offset 0, with the shifted
    // Delta T, less the longitude west, degrees: with the rotation since
    // and the axis's term, the hour angle of the axis at the site.
    double rotation_at_epoch_deg;
};

SiteInFrame site_in_frame(const BandElements& b, const SiteGeometry& site, double shift_days) {
    // The instant in UT as the evaluation forms it (circumstances.cpp):
    // TT less the shifted Delta T.
    const double delta_t_days = b.delta_t_days + shift_days;
    const double jd_ut = b.epoch_jde - delta_t_days;
    return SiteInFrame{site.rho.rho_sin_phi, site.rho.rho_cos_phi,
                       degrees_per_hour * earth_rotation_hours(jd_ut) - site.site.longitude};
}

// The site and the Moon in the frame at one offset: the Moon's centre less
// the site (U, V, A) with its rates per day, and what the sky's quantities
// take further.
struct FrameAt {
    double u;                // offset / half-width
    double big_u, big_v;     // x - xi, y - eta, Earth radii
    double big_u_rate, big_v_rate;
    double big_a, big_a_rate;  // z - zeta
    double sin_h, cos_h;     // of the axis's hour angle at the site
    double sin_d, cos_d;
};

FrameAt frame_at(const BandElements& b, const SiteInFrame& s, double offset_days) {
    const double per_day = 1.0 / b.half_width_days;
    const double u = offset_days * per_day;
    const ValueRate x = value_rate(b.x, u, per_day);
    const ValueRate y = value_rate(b.y, u, per_day);
    const ValueRate z = value_rate(b.z, u, per_day);
    const ValueRate sin_d = value_rate(b.sin_d, u, per_day);
    const double cos_d = value_at(b.cos_d, u);
    const ValueRate axis = value_rate(b.axis_hour_angle_deg, u, per_day);
    const double hour_angle_rad =
        (s.rotation_at_epoch_deg + rotation_deg_per_ut_day * offset_days + axis.value) *
        deg_to_rad;
    const double hour_angle_rate = (rotation_deg_per_ut_day + axis.rate) * deg_to_rad;
    const double d_rate = sin_d.rate / cos_d;
    const double sin_h = std::sin(hour_angle_rad);
    const double cos_h = std::cos(hour_angle_rad);
    // The site's coordinates xi, eta, zeta and their rates (the Earth's
    // turning and the axis's motion in declination).
    const double xi = s.rho_cos_phi * sin_h;
    const double eta = s.rho_sin_phi * cos_d - s.rho_cos_phi * cos_h * sin_d.value;
    const double zeta = s.rho_sin_phi * sin_d.value + s.rho_cos_phi * cos_h * cos_d;
    const double xi_rate = s.rho_cos_phi * cos_h * hour_angle_rate;
    const double eta_rate = -zeta * d_rate + xi * sin_d.value * hour_angle_rate;
    const double zeta_rate = eta * d_rate - xi * cos_d * hour_angle_rate;
    FrameAt f{};
    f.u = u;
    f.big_u = x.value - xi;
    f.big_v = y.value - eta;
    f.big_u_rate = x.rate - xi_rate;
    f.big_v_rate = y.rate - eta_rate;
    f.big_a = z.value - zeta;
    f.big_a_rate = z.rate - zeta_rate;
    f.sin_h = sin_h;
    f.cos_h = cos_h;
    f.sin_d = sin_d.value;
    f.cos_d = cos_d;
    return f;
}

// The Newton step toward the least separation on the sky, days. The
// separation is atan(w G / (w^2 + A B)) with w the distance from the axis
// (w^2 = U^2 + V^2), A = z - zeta and B = A + G the distances along it to
// the Moon and the Sun: to the first order w G / (A B), whose logarithm's
// rate w'/w - A'/A - B'/B vanishes at the least separation. The step is
// Gauss-Newton's on (U U' + V V') + w^2 r, with r = -A'/A - A'/B (G's own
// change, a few Earth radii a day out of 23,500, left out). With r = 0 it
// would be the least w of the plane, which lies up to a minute of time from
// the least separation where the shadow crosses the site slowly.
double newton_step(const BandElements& b, const FrameAt& f) {
    const double w2 = f.big_u * f.big_u + f.big_v * f.big_v;
    const double along_sun = f.big_a + b.moon_to_sun.c[0];
    const double r = -f.big_a_rate / f.big_a - f.big_a_rate / along_sun;
    const double gradient = f.big_u * f.big_u_rate + f.big_v * f.big_v_rate + w2 * r;
    const double curvature = f.big_u_rate * f.big_u_rate + f.big_v_rate * f.big_v_rate;
    return -gradient / curvature;
}

// The circumstances from the frame f (a site's, frame_at) at offset_days.
InstantCircumstances circumstances_in_frame(const BandElements& b, const FrameAt& f,
                                            double offset_days) {
    const double g = value_at(b.moon_to_sun, f.u);
    // The topocentric directions: to the Moon (U, V, A), to the Sun
    // (U, V, A + G). Their angle from the cross and dot products.
    const double w2 = f.big_u * f.big_u + f.big_v * f.big_v;
    const double separation_rad =
        std::atan2(std::sqrt(w2) * g, w2 + f.big_a * (f.big_a + g));
    const double moon_distance = std::sqrt(w2 + f.big_a * f.big_a);
    const double jde = b.epoch_jde + offset_days;
    const double along_sun = f.big_a + g;
    const ModelDiscs discs =
        modern_discs(value_at(b.sun_radius_au, f.u), std::sqrt(w2 + along_sun * along_sun),
                     chebyshev_value(b.moon_parallax_deg, jde), moon_distance);
    InstantCircumstances c{};
    c.separation_deg = separation_rad * rad_to_deg;
    c.sun_semidiameter_arcmin = discs.sun_semidiameter_arcmin;
    c.moon_semidiameter_arcmin = discs.moon_semidiameter_arcmin;
    c.moon_umbral_semidiameter_arcmin = discs.moon_umbral_semidiameter_arcmin;
    c.moon_distance_earth_radii = discs.moon_distance_earth_radii;
    c.magnitude = eclipse_magnitude(c.sun_semidiameter_arcmin, c.moon_semidiameter_arcmin,
                                    c.moon_umbral_semidiameter_arcmin,
                                    arcmin_per_degree * c.separation_deg);
    return c;
}

}  // namespace

BandElements band_elements(const CandidateEpoch& epoch, const SunInterpolator& sun_window,
                           const ApparentMoonSeries& moon) {
    constexpr int n = band_element_nodes;
    const double h = sun_window.half_width_days;
    double x[n], y[n], z[n], g[n], sin_d[n], cos_d[n], axis[n], sun_au[n];
    for (int k = 0; k < n; ++k) {
        const double jde = epoch.jde + chebyshev_node_offset(h, k, n);
        const SeriesMoonVector m = moon_vector_from_series(moon, jde);
        // The Sun's geocentric vector as series_separation forms it.
        const ApparentSun sun = interpolated_sun(sun_window, jde);
        const double sun_distance = sun.radius_au / sun_sin_parallax_1au;
        const double declination_rad = sun.equatorial.declination * deg_to_rad;
        const double ascension_rad = sun.equatorial.right_ascension * deg_to_rad;
        const double gx = sun_distance * std::cos(declination_rad) * std::cos(ascension_rad) - m.x;
        const double gy = sun_distance * std::cos(declination_rad) * std::sin(ascension_rad) - m.y;
        const double gz = sun_distance * std::sin(declination_rad) - m.z;
        // The axis, from the Moon toward the Sun: right ascension a,
        // declination d; the frame's unit vectors east (-sin a, cos a, 0),
        // north (-sin d cos a, -sin d sin a, cos d) and along the axis.
        const double equatorial = std::sqrt(gx * gx + gy * gy);
        const double length = std::sqrt(equatorial * equatorial + gz * gz);
        const double cos_a = gx / equatorial;
        const double sin_a = gy / equatorial;
        sin_d[k] = gz / length;
        cos_d[k] = equatorial / length;
        g[k] = length;
        x[k] = -m.x * sin_a + m.y * cos_a;
        y[k] = -(m.x * cos_a + m.y * sin_a) * sin_d[k] + m.z * cos_d[k];
        z[k] = (m.x * cos_a + m.y * sin_a) * cos_d[k] + m.z * sin_d[k];
        const double a_deg = std::atan2(gy, gx) * rad_to_deg;
        const double hour_angle = degrees_per_hour * m.sidereal_less_era_hours - a_deg;
        // Carried on across +-180 from node to node.
        axis[k] = k == 0 ? hour_angle
                         : axis[k - 1] +
                               (normalize_degrees(hour_angle - axis[k - 1] + 180.0, 360.0) -
                                180.0);
        sun_au[k] = sun.radius_au;
    }
    BandElements b{};
    b.epoch_jde = epoch.jde;
    b.delta_t_days = epoch.delta_t_days;
    b.delta_t_sigma_s = delta_t_smh2016_sigma_seconds(epoch.jde);
    b.half_width_days = h;
    b.x = fit_in_powers(h, x);
    b.y = fit_in_powers(h, y);
    b.z = fit_in_powers(h, z);
    b.moon_to_sun = fit_in_powers(h, g);
    b.sin_d = fit_in_powers(h, sin_d);
    b.cos_d = fit_in_powers(h, cos_d);
    b.axis_hour_angle_deg = fit_in_powers(h, axis);
    b.sun_radius_au = fit_in_powers(h, sun_au);
    b.moon_parallax_deg = moon.parallax;
    return b;
}

InstantCircumstances element_circumstances(const BandElements& elements,
                                           const SiteGeometry& site, double shift_days,
                                           double offset_days) {
    const SiteInFrame s = site_in_frame(elements, site, shift_days);
    return circumstances_in_frame(elements, frame_at(elements, s, offset_days), offset_days);
}

ElementBandSample element_band_sample(const BandElements& elements, const SiteGeometry& site,
                                      const DaylightInterval& scanned, double shift_days,
                                      double start_days) {
    const SiteInFrame s = site_in_frame(elements, site, shift_days);
    // The stretch moved with the site's daylight, as the direct band moves it.
    const double low = scanned.start + shift_days;
    const double high = scanned.end + shift_days;
    ElementBandSample result{};
    double t = std::clamp(start_days, low, high);
    for (int step = 0; step < max_newton_steps; ++step) {
        const FrameAt f = frame_at(elements, s, t);
        result.steps = step + 1;
        const double next = std::clamp(t + newton_step(elements, f), low, high);
        if (!std::isfinite(next)) break;
        if (std::fabs(next - t) <= solver_tolerance_days) {
            // Settled: the step left is within the tolerance (none at a
            // stretch's end), so the sample is taken where the frame was
            // last evaluated, as the direct minimiser answers with the
            // least value it evaluated.
            result.converged = true;
            result.offset_days = t;
            result.sample = band_sample_of(circumstances_in_frame(elements, f, t));
            return result;
        }
        t = next;
    }
    result.offset_days = t;
    result.sample = band_sample_of(element_circumstances(elements, site, shift_days, t));
    return result;
}

void add_element_delta_t_band(const BandElements& elements, const Evaluation& e,
                              const DaylightInterval& scanned, EclipseRecord& record) {
    const double sigma_s = elements.delta_t_sigma_s;
    begin_band(record, sigma_s);
    // From the record's greatest eclipse (the middle sample's, unshifted),
    // outward: each sample's search starts where its neighbour's minimum
    // lies, carried on by the step between the last two.
    constexpr int middle = delta_t_band_samples / 2;
    double found[delta_t_band_samples];
    const double record_offset =
        record.maximum.jd_ut + record.delta_t_days - elements.epoch_jde;
    const auto sample = [&](int i, double start) {
        const double shift = band_shift_days(sigma_s, i);
        const ElementBandSample s =
            element_band_sample(elements, e.site, scanned, shift, start);
        found[i] = s.offset_days;
        add_band_sample(record, s.converged ? s.sample : direct_band_sample(e, scanned, shift));
    };
    sample(middle, record_offset);
    for (int i = middle + 1; i < delta_t_band_samples; ++i) {
        sample(i, i == middle + 1 ? found[i - 1] : 2.0 * found[i - 1] - found[i - 2]);
    }
    for (int i = middle - 1; i >= 0; --i) {
        sample(i, i == middle - 1 ? found[i + 1] : 2.0 * found[i + 1] - found[i + 2]);
    }
}
