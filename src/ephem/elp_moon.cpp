// The Moon from ELP-2000/82 as truncated by Meeus, evaluated from its
// constexpr tables.
#include "ephem/elp_moon.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <iterator>

#include "ephem/lunar_mean_elements.h"
#include "ephem/numeric.h"
#include "ephem/polynomial_array.h"
#include "time/j2000.h"

namespace {

// The mean elements: lunar_mean_elements.h. Eccentricity factor E of the
// Earth's orbit (eq. 47.6): the terms in M
// are multiplied by E^|multiple of M|.
constexpr double eccentricity_factor_coefficients[] = {1.0, -0.002516, -0.0000074};
// Additive terms, degrees: A1 (action of Venus), A2 (of Jupiter), A3.
constexpr double a1_coefficients[] = {119.75, 131.849};
constexpr double a2_coefficients[] = {53.09, 479264.290};
constexpr double a3_coefficients[] = {313.45, 481266.484};

// Mean distance of the Moon (the constant of Delta), and the Earth's
// equatorial radius of the chapter's parallax, km.
constexpr double mean_distance_km = 385000.56;
constexpr double earth_radius_km = 6378.14;
// The series are tabulated in 1e-6 degree (longitude, latitude) and in
// 1e-3 km (distance).
constexpr double micro_degree = 1e-6;
constexpr double metre_in_km = 1e-3;

// A point on the unit circle: the cosine and sine of one angle. Products of
// them add the angles, so the sine and cosine of every argument of the
// tables come from those of D, M, M', F without another call to sin or cos.
struct UnitPhasor {
    double c, s;
};

UnitPhasor phasor_of_degrees(double angle_deg) {
    const double x = normalize_degrees(angle_deg, 360.0) * deg_to_rad;
    return UnitPhasor{std::cos(x), std::sin(x)};
}

UnitPhasor times(UnitPhasor a, UnitPhasor b) {
    return UnitPhasor{a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s};
}

// Largest multiple of D, M, M', F in tables 47.A and 47.B.
constexpr int max_multiple = 4;

// e^{ik x} for k = -max_multiple .. max_multiple, index k + max_multiple,
// each scaled by scale^|k|: the eccentricity factor rides on the multiples
// of M this way (scale = E), and is 1 for the other elements.
struct Multiples {
    UnitPhasor of[2 * max_multiple + 1];
};

Multiples multiples_of(UnitPhasor x, double scale) {
    Multiples m{};
    m.of[max_multiple] = UnitPhasor{1.0, 0.0};
    UnitPhasor power{1.0, 0.0};
    double factor = 1.0;
    for (int k = 1; k <= max_multiple; ++k) {
        power = times(power, x);
        factor = factor * scale;
        m.of[max_multiple + k] = UnitPhasor{factor * power.c, factor * power.s};
        m.of[max_multiple - k] = UnitPhasor{factor * power.c, -factor * power.s};
    }
    return m;
}

// One argument d D + m M + m' M' + f F of the periodic terms.
struct Argument {
    signed char d, m, m_prime, f;
};

// Table 47.A term: sigma_l sin(argument) in 1e-6 degree, sigma_r cos(argument)
// in 1e-3 km.
struct LongitudeDistanceTerm {
    Argument argument;
    double sigma_l, sigma_r;
};

// Table 47.B term: sigma_b sin(argument) in 1e-6 degree.
struct LatitudeTerm {
    Argument argument;
    double sigma_b;
};

// Periodic terms of the Moon's longitude (sine) and distance (cosine):
// Meeus, Astronomical Algorithms, 2nd ed., table 47.A (ELP-2000/82, with the
// mean elements fitted in 1998), in the book's order.
//   D   M   M'  F    sigma_l    sigma_r
constexpr LongitudeDistanceTerm longitude_distance_terms[] = {
    {{ 0,  0,  1,  0},  6288774.0, -20905355.0},  // 1
    {{ 2,  0, -1,  0},  1274027.0,  -3699111.0},  // 2
    {{ 2,  0,  0,  0},   658314.0,  -2955968.0},  // 3
    {{ 0,  0,  2,  0},   213618.0,   -569925.0},  // 4
    {{ 0,  1,  0,  0},  -185116.0,     48888.0},  // 5
    {{ 0,  0,  0,  2},  -114332.0,     -3149.0},  // 6
    {{ 2,  0, -2,  0},    58793.0,    246158.0},  // 7
    {{ 2, -1, -1,  0},    57066.0,   -152138.0},  // 8
    {{ 2,  0,  1,  0},    53322.0,   -170733.0},  // 9
    {{ 2, -1,  0,  0},    45758.0,   -204586.0},  // 10
    {{ 0,  1, -1,  0},   -40923.0,   -129620.0},  // 11
    {{ 1,  0,  0,  0},   -34720.0,    108743.0},  // 12
    {{ 0,  1,  1,  0},   -30383.0,    104755.0},  // 13
    {{ 2,  0,  0, -2},    15327.0,     10321.0},  // 14
    {{ 0,  0,  1,  2},   -12528.0,         0.0},  // 15
    {{ 0,  0,  1, -2},    10980.0,     79661.0},  // 16
    {{ 4,  0, -1,  0},    10675.0,    -34782.0},  // 17
    {{ 0,  0,  3,  0},    10034.0,    -23210.0},  // 18
    {{ 4,  0, -2,  0},     8548.0,    -21636.0},  // 19
    {{ 2,  1, -1,  0},    -7888.0,     24208.0},  // 20
    {{ 2,  1,  0,  0},    -6766.0,     30824.0},  // 21
    {{ 1,  0, -1,  0},    -5163.0,     -8379.0},  // 22
    {{ 1,  1,  0,  0},     4987.0,    -16675.0},  // 23
    {{ 2, -1,  1,  0},     4036.0,    -12831.0},  // 24
    {{ 2,  0,  2,  0},     3994.0,    -10445.0},  // 25
    {{ 4,  0,  0,  0},     3861.0,    -11650.0},  // 26
    {{ 2,  0, -3,  0},     3665.0,     14403.0},  // 27
    {{ 0,  1, -2,  0},    -2689.0,     -7003.0},  // 28
    {{ 2,  0, -1,  2},    -2602.0,         0.0},  // 29
    {{ 2, -1, -2,  0},     2390.0,     10056.0},  // 30
    {{ 1,  0,  1,  0},    -2348.0,      6322.0},  // 31
    {{ 2, -2,  0,  0},     2236.0,     -9884.0},  // 32
    {{ 0,  1,  2,  0},    -2120.0,      5751.0},  // 33
    {{ 0,  2,  0,  0},    -2069.0,         0.0},  // 34
    {{ 2, -2, -1,  0},     2048.0,     -4950.0},  // 35
    {{ 2,  0,  1, -2},    -1773.0,      4130.0},  // 36
    {{ 2,  0,  0,  2},    -1595.0,         0.0},  // 37
    {{ 4, -1, -1,  0},     1215.0,     -3958.0},  // 38
    {{ 0,  0,  2,  2},    -1110.0,         0.0},  // 39
    {{ 3,  0, -1,  0},     -892.0,      3258.0},  // 40
    {{ 2,  1,  1,  0},     -810.0,      2616.0},  // 41
    {{ 4, -1, -2,  0},      759.0,     -1897.0},  // 42
    {{ 0,  2, -1,  0},     -713.0,     -2117.0},  // 43
    {{ 2,  2, -1,  0},     -700.0,      2354.0},  // 44
    {{ 2,  1, -2,  0},      691.0,         0.0},  // 45
    {{ 2, -1,  0, -2},      596.0,         0.0},  // 46
    {{ 4,  0,  1,  0},      549.0,     -1423.0},  // 47
    {{ 0,  0,  4,  0},      537.0,     -1117.0},  // 48
    {{ 4, -1,  0,  0},      520.0,     -1571.0},  // 49
    {{ 1,  0, -2,  0},     -487.0,     -1739.0},  // 50
    {{ 2,  1,  0, -2},     -399.0,         0.0},  // 51
    {{ 0,  0,  2, -2},     -381.0,     -4421.0},  // 52
    {{ 1,  1,  1,  0},      351.0,         0.0},  // 53
    {{ 3,  0, -2,  0},     -340.0,         0.0},  // 54
    {{ 4,  0, -3,  0},      330.0,         0.0},  // 55
    {{ 2, -1,  2,  0},      327.0,         0.0},  // 56
    {{ 0,  2,  1,  0},     -323.0,      1165.0},  // 57
    {{ 1,  1, -1,  0},      299.0,         0.0},  // 58
    {{ 2,  0,  3,  0},      294.0,         0.0},  // 59
    {{ 2,  0, -1, -2},        0.0,      8752.0},  // 60
};
static_assert(std::size(longitude_distance_terms) == 60);

// Periodic terms of the Moon's latitude (sine): Meeus, Astronomical
// Algorithms, 2nd ed., table 47.B, in the book's order.
//   D   M   M'  F    sigma_b
constexpr LatitudeTerm latitude_terms[] = {
    {{ 0,  0,  0,  1},  5128122.0},  // 1
    {{ 0,  0,  1,  1},   280602.0},  // 2
    {{ 0,  0,  1, -1},   277693.0},  // 3
    {{ 2,  0,  0, -1},   173237.0},  // 4
    {{ 2,  0, -1,  1},    55413.0},  // 5
    {{ 2,  0, -1, -1},    46271.0},  // 6
    {{ 2,  0,  0,  1},    32573.0},  // 7
    {{ 0,  0,  2,  1},    17198.0},  // 8
    {{ 2,  0,  1, -1},     9266.0},  // 9
    {{ 0,  0,  2, -1},     8822.0},  // 10
    {{ 2, -1,  0, -1},     8216.0},  // 11
    {{ 2,  0, -2, -1},     4324.0},  // 12
    {{ 2,  0,  1,  1},     4200.0},  // 13
    {{ 2,  1,  0, -1},    -3359.0},  // 14
    {{ 2, -1, -1,  1},     2463.0},  // 15
    {{ 2, -1,  0,  1},     2211.0},  // 16
    {{ 2, -1, -1, -1},     2065.0},  // 17
    {{ 0,  1, -1, -1},    -1870.0},  // 18
    {{ 4,  0, -1, -1},     1828.0},  // 19
    {{ 0,  1,  0,  1},    -1794.0},  // 20
    {{ 0,  0,  0,  3},    -1749.0},  // 21
    {{ 0,  1, -1,  1},    -1565.0},  // 22
    {{ 1,  0,  0,  1},    -1491.0},  // 23
    {{ 0,  1,  1,  1},    -1475.0},  // 24
    {{ 0,  1,  1, -1},    -1410.0},  // 25
    {{ 0,  1,  0, -1},    -1344.0},  // 26
    {{ 1,  0,  0, -1},    -1335.0},  // 27
    {{ 0,  0,  3,  1},     1107.0},  // 28
    {{ 4,  0,  0, -1},     1021.0},  // 29
    {{ 4,  0, -1,  1},      833.0},  // 30
    {{ 0,  0,  1, -3},      777.0},  // 31
    {{ 4,  0, -2,  1},      671.0},  // 32
    {{ 2,  0,  0, -3},      607.0},  // 33
    {{ 2,  0,  2, -1},      596.0},  // 34
    {{ 2, -1,  1, -1},      491.0},  // 35
    {{ 2,  0, -2,  1},     -451.0},  // 36
    {{ 0,  0,  3, -1},      439.0},  // 37
    {{ 2,  0,  2,  1},      422.0},  // 38
    {{ 2,  0, -3, -1},      421.0},  // 39
    {{ 2,  1, -1,  1},     -366.0},  // 40
    {{ 2,  1,  0,  1},     -351.0},  // 41
    {{ 4,  0,  0,  1},      331.0},  // 42
    {{ 2, -1,  1,  1},      315.0},  // 43
    {{ 2, -2,  0, -1},      302.0},  // 44
    {{ 0,  0,  1,  3},     -283.0},  // 45
    {{ 2,  1,  1, -1},     -229.0},  // 46
    {{ 1,  1,  0, -1},      223.0},  // 47
    {{ 1,  1,  0,  1},      223.0},  // 48
    {{ 0,  1, -2, -1},     -220.0},  // 49
    {{ 2,  1, -1, -1},     -220.0},  // 50
    {{ 1,  0,  1,  1},     -185.0},  // 51
    {{ 2, -1, -2, -1},      181.0},  // 52
    {{ 0,  1,  2,  1},     -177.0},  // 53
    {{ 4,  0, -2, -1},      176.0},  // 54
    {{ 4, -1, -1, -1},      166.0},  // 55
    {{ 1,  0,  1, -1},     -164.0},  // 56
    {{ 4,  0,  1, -1},      132.0},  // 57
    {{ 1,  0, -1, -1},     -119.0},  // 58
    {{ 4, -1,  0, -1},      115.0},  // 59
    {{ 2, -2,  0,  1},      107.0},  // 60
};
static_assert(std::size(latitude_terms) == 60);

template <std::size_t N, typename Term>
constexpr bool multiples_within_range(const Term (&terms)[N]) {
    for (const Term& t : terms) {
        const Argument a = t.argument;
        for (int k : {int{a.d}, int{a.m}, int{a.m_prime}, int{a.f}}) {
            if (k < -max_multiple || k > max_multiple) return false;
        }
        if (a.m < -2 || a.m > 2) return false;  // E and E^2 only
    }
    return true;
}
static_assert(multiples_within_range(longitude_distance_terms));
static_assert(multiples_within_range(latitude_terms));

// Every argument's phasor is the product (d D + m M)(m' M' + f F) of two
// partial sums, and the 120 terms share a few dozen of each: the distinct
// pairs (d, m) and (m', f) of both tables, and for each term the index of
// its two, found once at compile time. Each partial product is made once per
// evaluation, with the same operands in the same order as inside the term,
// so every term's phasor comes out bit for bit as from its own three
// products.
struct ArgumentPairs {
    static constexpr int most = 2 * std::size(longitude_distance_terms);
    signed char dm[most][2];        // distinct (d, m)
    signed char mf[most][2];        // distinct (m', f)
    int dm_count, mf_count;
    unsigned char longitude_dm[std::size(longitude_distance_terms)];
    unsigned char longitude_mf[std::size(longitude_distance_terms)];
    unsigned char latitude_dm[std::size(latitude_terms)];
    unsigned char latitude_mf[std::size(latitude_terms)];
};

// The index of the pair (a, b) in list[0 .. count), added at the end if new.
constexpr unsigned char pair_index(signed char (&list)[ArgumentPairs::most][2], int& count,
                                   signed char a, signed char b) {
    for (int i = 0; i < count; ++i) {
        if (list[i][0] == a && list[i][1] == b) return static_cast<unsigned char>(i);
    }
    list[count][0] = a;
    list[count][1] = b;
    return static_cast<unsigned char>(count++);
}

constexpr ArgumentPairs argument_pairs_of_tables() {
    ArgumentPairs p{};
    for (std::size_t i = 0; i < std::size(longitude_distance_terms); ++i) {
        const Argument a = longitude_distance_terms[i].argument;
        p.longitude_dm[i] = pair_index(p.dm, p.dm_count, a.d, a.m);
        p.longitude_mf[i] = pair_index(p.mf, p.mf_count, a.m_prime, a.f);
    }
    for (std::size_t i = 0; i < std::size(latitude_terms); ++i) {
        const Argument a = latitude_terms[i].argument;
        p.latitude_dm[i] = pair_index(p.dm, p.dm_count, a.d, a.m);
        p.latitude_mf[i] = pair_index(p.mf, p.mf_count, a.m_prime, a.f);
    }
    return p;
}
constexpr ArgumentPairs argument_pairs = argument_pairs_of_tables();

// The phasors of the distinct partial sums: E^|m| (cos, sin) of d D + m M,
// and (cos, sin) of m' M' + f F.
struct PartialPhasors {
    UnitPhasor dm[argument_pairs.dm_count];
    UnitPhasor mf[argument_pairs.mf_count];
};

PartialPhasors partial_phasors(const Multiples& d, const Multiples& m,
                               const Multiples& m_prime, const Multiples& f) {
    PartialPhasors z;
    for (int i = 0; i < argument_pairs.dm_count; ++i) {
        z.dm[i] = times(d.of[max_multiple + argument_pairs.dm[i][0]],
                        m.of[max_multiple + argument_pairs.dm[i][1]]);
    }
    for (int i = 0; i < argument_pairs.mf_count; ++i) {
        z.mf[i] = times(m_prime.of[max_multiple + argument_pairs.mf[i][0]],
                        f.of[max_multiple + argument_pairs.mf[i][1]]);
    }
    return z;
}

// Additive terms of sigma_l and sigma_b, 1e-6 degree (Meeus, ch. 47).
constexpr double venus_longitude = 3958.0;        // sin A1
constexpr double flattening_longitude = 1962.0;   // sin(L' - F)
constexpr double jupiter_longitude = 318.0;       // sin A2
constexpr double flattening_latitude = -2235.0;   // sin L'
constexpr double a3_latitude = 382.0;             // sin A3
constexpr double venus_latitude = 175.0;          // sin(A1 - F), sin(A1 + F)
constexpr double l_minus_m_prime_latitude = 127.0;   // sin(L' - M')
constexpr double l_plus_m_prime_latitude = -115.0;   // sin(L' + M')

}  // namespace

ElpMoonPosition elp_moon_position(double jde) {
    const double t = centuries_since_j2000(jde);
    const double l_prime_deg = polynomial(mean_longitude_coefficients, t);
    const UnitPhasor l_prime = phasor_of_degrees(l_prime_deg);
    const UnitPhasor d = phasor_of_degrees(polynomial(mean_elongation_coefficients, t));
    const UnitPhasor m = phasor_of_degrees(polynomial(sun_anomaly_coefficients, t));
    const UnitPhasor m_prime = phasor_of_degrees(polynomial(moon_anomaly_coefficients, t));
    const UnitPhasor f = phasor_of_degrees(polynomial(latitude_argument_coefficients, t));
    const double e = polynomial(eccentricity_factor_coefficients, t);

    const Multiples d_k = multiples_of(d, 1.0);
    const Multiples m_k = multiples_of(m, e);
    const Multiples m_prime_k = multiples_of(m_prime, 1.0);
    const Multiples f_k = multiples_of(f, 1.0);

    const PartialPhasors partial = partial_phasors(d_k, m_k, m_prime_k, f_k);

    double sigma_l = 0.0;
    double sigma_r = 0.0;
    for (std::size_t i = 0; i < std::size(longitude_distance_terms); ++i) {
        const UnitPhasor z = times(partial.dm[argument_pairs.longitude_dm[i]],
                                   partial.mf[argument_pairs.longitude_mf[i]]);
        sigma_l = sigma_l + longitude_distance_terms[i].sigma_l * z.s;
        sigma_r = sigma_r + longitude_distance_terms[i].sigma_r * z.c;
    }
    double sigma_b = 0.0;
    for (std::size_t i = 0; i < std::size(latitude_terms); ++i) {
        const UnitPhasor z = times(partial.dm[argument_pairs.latitude_dm[i]],
                                   partial.mf[argument_pairs.latitude_mf[i]]);
        sigma_b = sigma_b + latitude_terms[i].sigma_b * z.s;
    }

    const UnitPhasor a1 = phasor_of_degrees(polynomial(a1_coefficients, t));
    const double sin_a2 = phasor_of_degrees(polynomial(a2_coefficients, t)).s;
    const double sin_a3 = phasor_of_degrees(polynomial(a3_coefficients, t)).s;
    const UnitPhasor minus_f{f.c, -f.s};
    const UnitPhasor minus_m_prime{m_prime.c, -m_prime.s};
    sigma_l = sigma_l + venus_longitude * a1.s +
              flattening_longitude * times(l_prime, minus_f).s +
              jupiter_longitude * sin_a2;
    sigma_b = sigma_b + flattening_latitude * l_prime.s + a3_latitude * sin_a3 +
              venus_latitude * times(a1, minus_f).s +
              venus_latitude * times(a1, f).s +
              l_minus_m_prime_latitude * times(l_prime, minus_m_prime).s +
              l_plus_m_prime_latitude * times(l_prime, m_prime).s;

    ElpMoonPosition moon{};
    moon.longitude = normalize_degrees(l_prime_deg + sigma_l * micro_degree, 360.0);
    moon.latitude = sigma_b * micro_degree;
    moon.distance_km = mean_distance_km + sigma_r * metre_in_km;
    moon.parallax = std::asin(earth_radius_km / moon.distance_km) * rad_to_deg;
    return moon;
}
