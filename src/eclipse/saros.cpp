// The saros series and member of a solar eclipse from its lunation.
#include "eclipse/saros.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

#include "eclipse/eclipse_candidate.h"
#include "ephem/numeric.h"

namespace {

constexpr std::int32_t saros_lunations = 223;
constexpr std::int32_t inex_lunations = 358;
// Meeus's k of ch. 49 counts from the new moon of 2000 January 6; the
// canon's lunation 1237 is that new moon.
constexpr std::int32_t meeus_2000_lunation = 1237;

// The anchor: 1999 August 11, lunation 1232, saros 145.
constexpr std::int32_t anchor_lunation = 1232;
constexpr int anchor_series = 145;
// The series that are running at a time span some 45 numbers, centred
// about nine below the anchor's in 1999 (the running series of 1999 are
// 117 to 156); one more per inex. The series of a lunation is the one of
// its class modulo 223 that lies within 111 of that centre.
constexpr int anchor_centre_offset = -9;
constexpr int half_window = 111;
// No series has more than 90 members.
constexpr int longest_series = 90;

// 358 x = 1 (mod 223): the number of inexes in one lunation, modulo the saros.
constexpr int inverse_inex_modulo_saros() {
    for (int x = 1; x < saros_lunations; ++x) {
        if ((inex_lunations * x) % saros_lunations == 1) return x;
    }
    return 0;
}
constexpr int inex_inverse = inverse_inex_modulo_saros();
static_assert((inex_lunations * inex_inverse) % saros_lunations == 1);

// Floor division, for lunations before the anchor.
std::int32_t floor_div(std::int32_t a, std::int32_t b) {
    std::int32_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

double sin_deg(double x) { return std::sin(x * deg_to_rad); }
double cos_deg(double x) { return std::cos(x * deg_to_rad); }

// A polynomial in T from the constant term up, degrees.
template <std::size_t N>
double series_in_t(const double (&c)[N], double t) {
    return horner(static_cast<int>(N) - 1, t, c);
}

// The factor E of the terms with the Sun's mean anomaly (the eccentricity of
// the Earth's orbit decreasing), Meeus eq. 47.6.
double eccentricity_factor(double t) {
    static constexpr double e_t[] = {1.0, -0.002516, -0.0000074};
    return series_in_t(e_t, t);
}

// The Moon's argument of latitude F at the mean new moon, degrees, not
// reduced (Meeus ch. 49), for k and T = k / lunations_per_century.
double argument_of_latitude_deg(double k, double t) {
    static constexpr double f_t[] = {0.0, 0.0, -0.0016118, -0.00000227, 0.000000011};
    return 160.7108 + 390.67050284 * k + series_in_t(f_t, t);
}

// Below which |sin F| gamma's formula (shadow_axis) is certain to find the
// penumbra on the Earth, so that it need not be evaluated: a bound from the
// formula's terms, each at its largest. With E the eccentricity factor
// (taken as |E|),
//   |P| <= 0.2234 E + 0.0626,   |Q| <= 5.5506 + 0.0169 E,
//   u >= -0.0132 - 0.0046 E,    |sin F1| <= |sin F| + sin 0.02665 deg,
// and |gamma| <= |P| + |Q| |sin F1| (the factor 1 - 0.0048 |cos F1| is at
// most 1), the eclipse occurs when |P| + |Q| |sin F1| < limit + u. Near
// 2000 the bound is |sin F| < 0.22, some 0.09 short of the true limit; a
// margin of 0.001 in gamma stays above every rounding. Most of the steps
// back along a series lie within it.
double certain_eclipse_sin_f(double t, double penumbral_limit) {
    const double e = std::fabs(eccentricity_factor(t));
    const double p_most = 0.2234 * e + 0.0626;
    const double q_most = 5.5506 + 0.0169 * e;
    const double u_least = -0.0132 - 0.0046 * e;
    constexpr double gamma_margin = 0.001;
    constexpr double sin_f1_shift = 0.000466;  // sin 0.02665 deg, rounded up
    return (penumbral_limit + u_least - gamma_margin - p_most) / q_most - sin_f1_shift;
}

}  // namespace

ShadowAxis shadow_axis(std::int32_t lunation) {
    // Meeus, ch. 49 (the mean new moon's arguments) and ch. 54, for the
    // solar eclipse of k = lunation - 1237 (k = 0 at 2000 January 6).
    const double k = static_cast<double>(lunation - meeus_2000_lunation);
    const double t = k / lunations_per_century;
    // Polynomials with the k term folded in: coefficients of T^0..T^n where
    // the linear term is written with k (the chapter's form).
    static constexpr double m_t[] = {0.0, 0.0, -0.0000014, -0.00000011};
    static constexpr double mp_t[] = {0.0, 0.0, 0.0107582, 0.00001238, -0.000000058};
    static constexpr double omega_t[] = {0.0, 0.0, 0.0020672, 0.00000215};
    const double m = 2.5534 + 29.10535670 * k + series_in_t(m_t, t);
    const double mp = 201.5643 + 385.81693528 * k + series_in_t(mp_t, t);
    const double f = argument_of_latitude_deg(k, t);
    const double omega = 124.7746 - 1.56375588 * k + series_in_t(omega_t, t);
    const double e = eccentricity_factor(t);
    const double f1 = f - 0.02665 * sin_deg(omega);

    const double p = 0.2070 * e * sin_deg(m) + 0.0024 * e * sin_deg(2.0 * m) -
                     0.0392 * sin_deg(mp) + 0.0116 * sin_deg(2.0 * mp) -
                     0.0073 * e * sin_deg(mp + m) + 0.0067 * e * sin_deg(mp - m) +
                     0.0118 * sin_deg(2.0 * f1);
    const double q = 5.2207 - 0.0048 * e * cos_deg(m) + 0.0020 * e * cos_deg(2.0 * m) -
                     0.3299 * cos_deg(mp) - 0.0060 * e * cos_deg(mp + m) +
                     0.0041 * e * cos_deg(mp - m);
    const double w = std::fabs(cos_deg(f1));
    const double gamma = (p * cos_deg(f1) + q * sin_deg(f1)) * (1.0 - 0.0048 * w);
    const double u = 0.0059 + 0.0046 * e * cos_deg(m) - 0.0182 * cos_deg(mp) +
                     0.0004 * cos_deg(2.0 * mp) - 0.0005 * cos_deg(m + mp);
    return {gamma, u};
}

bool solar_eclipse_occurs(std::int32_t lunation) {
    // The node test of ch. 54 first: far from a node there is no eclipse
    // (and gamma's formula does not hold).
    const double k = static_cast<double>(lunation - meeus_2000_lunation);
    const double t = k / lunations_per_century;
    const double f = argument_of_latitude_deg(k, t);
    const double sin_f = std::fabs(sin_deg(f));
    if (sin_f > eclipse_limit_sin_f) return false;
    // The penumbra reaches the Earth: gamma within 1.5433 + u.
    constexpr double penumbral_limit = 1.5433;
    if (sin_f < certain_eclipse_sin_f(t, penumbral_limit)) return true;
    const ShadowAxis axis = shadow_axis(lunation);
    return std::fabs(axis.gamma) < penumbral_limit + axis.umbral_radius;
}

SarosPosition saros_position(std::int32_t lunation) {
    const std::int32_t from_anchor = lunation - anchor_lunation;
    // The series number modulo 223, then the one near the centre of the
    // series running at that time.
    const auto residue =
        static_cast<int>(((static_cast<long long>(from_anchor) * inex_inverse) % saros_lunations +
                          saros_lunations) % saros_lunations);
    const int centre = static_cast<int>(floor_div(from_anchor, inex_lunations)) +
                       anchor_centre_offset;
    int offset = residue;
    while (offset > centre + half_window) offset -= saros_lunations;
    while (offset < centre - half_window) offset += saros_lunations;

    int member = 1;
    while (member < longest_series &&
           solar_eclipse_occurs(lunation - saros_lunations * member)) {
        ++member;
    }
    return {anchor_series + offset, member};
}
