// The Moon's periodic terms in latitude, longitude and parallax, walked by
// one loop each.
#include "ephem/lunar_series.h"

#include <cmath>
#include <cstddef>
#include <iterator>

#include "ephem/numeric.h"

namespace {

// Which power of the eccentricity factor E multiplies a term: the terms in
// the Sun's mean anomaly M shrink with the eccentricity of the Earth's orbit.
enum class EFactor : unsigned char { plain, times_e, times_e2 };

// One periodic term: coefficient_deg * factor * trig(d*D + m*M + m'*M' + f*F).
struct LunarTerm {
    // The order of these fields is the column order D, M, M', F of the tables, because the rows
    // are brace-initialised by position. The row { 2, 0, -1, 0, ...} therefore means the argument
    // 2D - M'. Multipliers run from -3 to 4, so the type has to be explicitly signed: plain char
    // is unsigned on some platforms.
    signed char d, m, m_prime, f;  // multipliers of D, M, M', F
    // The sign belongs to the term. Negating all four multipliers of a sine row is harmless only
    // if this is negated too, while a cosine row keeps its value without that.
    double coefficient_deg;        // exact decimal of the published table
    // In the three tables this follows the size of m: 0 is plain, 1 or -1 is times_e, 2 or -2 is
    // times_e2. No assertion compares the two, so a new or edited row must keep them in step by
    // hand.
    EFactor factor;
};

// Being constexpr, this lets the static_asserts below each table tally the factor tags at compile
// time, at no cost at run time.
template <std::size_t N>
constexpr int count_with(const LunarTerm (&terms)[N], EFactor want) {
    int n = 0;
    for (const LunarTerm& t : terms) n += (t.factor == want) ? 1 : 0;
    return n;
}

// S = E * (terms with factor E) + E^2 * (terms with factor E^2) + (terms
// without factor), each group summed in table order. trig is std::sin or
// std::cos of an argument in radians; the arguments are not reduced.
template <std::size_t N, typename Trig>
double periodic_sum(const LunarTerm (&terms)[N], Trig trig, double m,
                    double m_prime, double d, double f, double e, double e2) {
    // One accumulator per power of E, so that E and E^2 are each multiplied in once at the end.
    // Floating-point addition is not associative, so merging the groups or reordering the rows can
    // change the last digits of the result.
    double sum_plain = 0.0;
    double sum_e = 0.0;
    double sum_e2 = 0.0;
    for (const LunarTerm& t : terms) {
        // The multipliers are whole numbers, so full turns added to or dropped from D, M, M' or F
        // alter the result only by rounding. For the row 2D - M' with D = 100 and M' = 30 the
        // argument is 170 degrees.
        const double arg_deg = t.d * d + t.m * m + t.m_prime * m_prime + t.f * f;
        // Only the angle is converted to radians; the value stays in the coefficient's degrees.
        // With the 170 degrees above and the coefficient 1.274018, the sine 0.173648 gives about
        // 0.22123 degrees.
        const double value = t.coefficient_deg * trig(arg_deg * deg_to_rad);
        // There is no default branch: an enumerator added to EFactor without a case here would
        // have its terms silently left out of the sum.
        switch (t.factor) {
            case EFactor::plain: sum_plain = sum_plain + value; break;
            case EFactor::times_e: sum_e = sum_e + value; break;
            case EFactor::times_e2: sum_e2 = sum_e2 + value; break;
        }
    }
    // e2 is used as passed and is not derived from e, so the caller has to supply a matching pair.
    return e * sum_e + e2 * sum_e2 + sum_plain;
}

// std::sin and std::cos are overloaded, so their bare names would not let the compiler deduce
// Trig. These wrappers fix the double version.
double sine(double x_rad) { return std::sin(x_rad); }
double cosine(double x_rad) { return std::cos(x_rad); }

// Mean equatorial horizontal parallax of the Moon, degrees: the constant
// term of the parallax series.
constexpr double mean_parallax_deg = 0.950724;

}  // namespace

// The result is a signed angle in degrees and is not reduced to [0, 360). Every row has an odd
// multiple of F, so moving F by 180 degrees flips the sign of the whole sum, which is a handy
// check on an edited row. l_prime goes unused, but the parameter list stays the same as that of
// the other two series.
double lunar_latitude_series(double /*l_prime*/, double m, double m_prime,
                             double d, double f, double e, double e2) {
    using enum EFactor;
    // Sine terms of the ecliptic latitude, by decreasing coefficient.
    //   D   M   M'  F   coefficient  factor
    static constexpr LunarTerm terms[] = {
        { 0,  0,  0,  1,  5.128189, plain   },  // 1
        { 0,  0,  1,  1,  0.280606, plain   },  // 2
        { 0,  0,  1, -1,  0.277693, plain   },  // 3
        { 2,  0,  0, -1,  0.173238, plain   },  // 4
        { 2,  0, -1,  1,  0.055413, plain   },  // 5
        { 2,  0, -1, -1,  0.046272, plain   },  // 6
        { 2,  0,  0,  1,  0.032573, plain   },  // 7
        { 0,  0,  2,  1,  0.017198, plain   },  // 8
        { 2,  0,  1, -1,  0.009267, plain   },  // 9
        { 0,  0,  2, -1,  0.008823, plain   },  // 10
        { 2, -1,  0, -1,  0.008247, times_e },  // 11
        { 2,  0, -2, -1,  0.004323, plain   },  // 12
        { 2,  0,  1,  1,  0.004200, plain   },  // 13
        {-2, -1,  0,  1,  0.003372, times_e },  // 14
        { 2, -1, -1,  1,  0.002472, times_e },  // 15
        { 2, -1,  0,  1,  0.002222, times_e },  // 16
        { 0, -1,  1,  1,  0.001877, times_e },  // 17
        { 4,  0, -1, -1,  0.001828, plain   },  // 18
        { 0,  1,  0,  1, -0.001803, times_e },  // 19
        { 0,  0,  0,  3, -0.001750, plain   },  // 20
        { 0, -1,  1, -1,  0.001570, times_e },  // 21
        { 1,  0,  0,  1, -0.001487, plain   },  // 22
        { 0,  1,  1,  1, -0.001481, times_e },  // 23
        { 0, -1, -1,  1,  0.001417, times_e },  // 24
        { 0, -1,  0,  1,  0.001350, times_e },  // 25
        {-1,  0,  0,  1,  0.001330, plain   },  // 26
        { 0,  0,  3,  1,  0.001106, plain   },  // 27
        { 4,  0,  0, -1,  0.001020, plain   },  // 28
        { 4,  0, -1,  1,  0.000833, plain   },  // 29
        { 0,  0,  1, -3,  0.000781, plain   },  // 30
        { 4,  0, -2,  1,  0.000670, plain   },  // 31
        { 2,  0,  0, -3,  0.000606, plain   },  // 32
        { 2,  0,  2, -1,  0.000597, plain   },  // 33
        { 2, -1,  1, -1,  0.000492, times_e },  // 34
        {-2,  0,  2, -1,  0.000450, plain   },  // 35
        { 0,  0,  3, -1,  0.000439, plain   },  // 36
        { 2,  0,  2,  1,  0.000423, plain   },  // 37
        { 2,  0, -3, -1,  0.000422, plain   },  // 38
        { 2,  1, -1,  1, -0.000367, times_e },  // 39
        { 2,  1,  0,  1, -0.000353, times_e },  // 40
        { 4,  0,  0,  1,  0.000331, plain   },  // 41
        { 2, -1,  1,  1,  0.000317, times_e },  // 42
        { 2, -2,  0, -1,  0.000306, times_e2},  // 43
        { 0,  0,  1,  3, -0.000283, plain   },  // 44
    };
    static_assert(std::size(terms) == 44);
    // The three tallies add up to the table size, 29 + 14 + 1 = 44. They catch a dropped row or a
    // single wrong tag, but not a mistyped multiplier or coefficient, nor two tags exchanged
    // between rows.
    static_assert(count_with(terms, plain) == 29);
    static_assert(count_with(terms, times_e) == 14);
    static_assert(count_with(terms, times_e2) == 1);
    // The arguments go in the order M, M', D, F, unlike the table columns. All are doubles, so a
    // swapped pair would still compile.
    return periodic_sum(terms, sine, m, m_prime, d, f, e, e2);
}

// The sine terms give a signed correction to the mean longitude l_prime, the only place among the
// three series where that parameter is used. E^2 matters more here than in the other tables, with
// five such rows against one in each of them.
double lunar_longitude_series(double l_prime, double m, double m_prime,
                              double d, double f, double e, double e2) {
    using enum EFactor;
    // Sine terms of the ecliptic longitude, by decreasing coefficient.
    //   D   M   M'  F   coefficient  factor
    static constexpr LunarTerm terms[] = {
        { 0,  0,  1,  0,  6.288750, plain   },  // 1
        { 2,  0, -1,  0,  1.274018, plain   },  // 2
        { 2,  0,  0,  0,  0.658309, plain   },  // 3
        { 0,  0,  2,  0,  0.213616, plain   },  // 4
        { 0,  1,  0,  0, -0.185596, times_e },  // 5
        { 0,  0,  0,  2, -0.114336, plain   },  // 6
        { 2,  0, -2,  0,  0.058793, plain   },  // 7
        { 2, -1, -1,  0,  0.057212, times_e },  // 8
        { 2,  0,  1,  0,  0.053320, plain   },  // 9
        { 2, -1,  0,  0,  0.045874, times_e },  // 10
        { 0, -1,  1,  0,  0.041024, times_e },  // 11
        { 1,  0,  0,  0, -0.034718, plain   },  // 12
        { 0,  1,  1,  0, -0.030465, times_e },  // 13
        { 2,  0,  0, -2,  0.015326, plain   },  // 14
        { 0,  0,  1,  2, -0.012528, plain   },  // 15
        { 0,  0, -1,  2, -0.010980, plain   },  // 16
        { 4,  0, -1,  0,  0.010674, plain   },  // 17
        { 0,  0,  3,  0,  0.010034, plain   },  // 18
        { 4,  0, -2,  0,  0.008548, plain   },  // 19
        { 2,  1, -1,  0, -0.007910, times_e },  // 20
        { 2,  1,  0,  0, -0.006783, times_e },  // 21
        {-1,  0,  1,  0,  0.005162, plain   },  // 22
        { 1,  1,  0,  0,  0.005000, times_e },  // 23
        { 2, -1,  1,  0,  0.004049, times_e },  // 24
        { 2,  0,  2,  0,  0.003996, plain   },  // 25
        { 4,  0,  0,  0,  0.003862, plain   },  // 26
        { 2,  0, -3,  0,  0.003665, plain   },  // 27
        { 0, -1,  2,  0,  0.002695, times_e },  // 28
        {-2,  0,  1, -2,  0.002602, plain   },  // 29
        { 2, -1, -2,  0,  0.002396, times_e },  // 30
        { 1,  0,  1,  0, -0.002349, plain   },  // 31
        { 2, -2,  0,  0,  0.002249, times_e2},  // 32
        { 0,  1,  2,  0, -0.002125, times_e },  // 33
        { 0,  2,  0,  0, -0.002079, times_e2},  // 34
        { 2, -2, -1,  0,  0.002059, times_e2},  // 35
        { 2,  0,  1, -2, -0.001773, plain   },  // 36
        { 2,  0,  0,  2, -0.001595, plain   },  // 37
        { 4, -1, -1,  0,  0.001220, times_e },  // 38
        { 0,  0,  2,  2, -0.001110, plain   },  // 39
        {-3,  0,  1,  0,  0.000892, plain   },  // 40
        { 2,  1,  1,  0, -0.000811, times_e },  // 41
        { 4, -1, -2,  0,  0.000761, times_e },  // 42
        { 0, -2,  1,  0,  0.000717, times_e2},  // 43
        {-2, -2,  1,  0,  0.000704, times_e2},  // 44
        { 2,  1, -2,  0,  0.000693, times_e },  // 45
        { 2, -1,  0, -2,  0.000598, times_e },  // 46
        { 4,  0,  1,  0,  0.000550, plain   },  // 47
        { 0,  0,  4,  0,  0.000538, plain   },  // 48
        { 4, -1,  0,  0,  0.000521, times_e },  // 49
        {-1,  0,  2,  0,  0.000486, plain   },  // 50
    };
    static_assert(std::size(terms) == 50);
    static_assert(count_with(terms, plain) == 27);
    static_assert(count_with(terms, times_e) == 18);
    static_assert(count_with(terms, times_e2) == 5);
    const double s = periodic_sum(terms, sine, m, m_prime, d, f, e, e2);
    // Reduction comes last because the correction can carry the sum across 0 or 360. With l_prime
    // = 358 and a correction of 6.28875, the sum 364.28875 becomes 4.28875. It also means l_prime
    // may arrive unreduced.
    return normalize_degrees(l_prime + s, 360.0);
}

// Cosine terms swing the parallax about its mean value. The largest alone takes it from 0.950724 +
// 0.051818 = 1.002542 degrees at M' = 0 down to 0.898906 at M' = 180.
double lunar_parallax_series(double /*l_prime*/, double m, double m_prime,
                             double d, double f, double e, double e2) {
    using enum EFactor;
    // Cosine terms of the equatorial horizontal parallax, by decreasing
    // coefficient.
    //   D   M   M'  F   coefficient  factor
    static constexpr LunarTerm terms[] = {
        { 0,  0,  1,  0,  0.051818, plain   },  // 1
        { 2,  0, -1,  0,  0.009531, plain   },  // 2
        { 2,  0,  0,  0,  0.007843, plain   },  // 3
        { 0,  0,  2,  0,  0.002824, plain   },  // 4
        { 2,  0,  1,  0,  0.000857, plain   },  // 5
        { 2, -1,  0,  0,  0.000533, times_e },  // 6
        { 2, -1, -1,  0,  0.000401, times_e },  // 7
        { 0, -1,  1,  0,  0.000320, times_e },  // 8
        { 1,  0,  0,  0, -0.000271, plain   },  // 9
        { 0,  1,  1,  0, -0.000264, times_e },  // 10
        { 0,  0, -1,  2, -0.000198, plain   },  // 11
        { 0,  0,  3,  0,  0.000173, plain   },  // 12
        { 4,  0, -1,  0,  0.000167, plain   },  // 13
        { 0,  1,  0,  0, -0.000111, times_e },  // 14
        { 4,  0, -2,  0,  0.000103, plain   },  // 15
        {-2,  0,  2,  0, -0.000084, plain   },  // 16
        { 2,  1,  0,  0, -0.000083, times_e },  // 17
        { 2,  0,  2,  0,  0.000079, plain   },  // 18
        { 4,  0,  0,  0,  0.000072, plain   },  // 19
        { 2, -1,  1,  0,  0.000064, times_e },  // 20
        { 2,  1, -1,  0, -0.000063, times_e },  // 21
        { 1,  1,  0,  0,  0.000041, times_e },  // 22
        { 0, -1,  2,  0,  0.000035, times_e },  // 23
        {-2,  0,  3,  0, -0.000033, plain   },  // 24
        { 1,  0,  1,  0, -0.000030, plain   },  // 25
        { 0,  1,  2,  0, -0.000029, times_e },  // 26
        {-2,  0,  0,  2, -0.000029, plain   },  // 27
        { 2, -2,  0,  0,  0.000026, times_e2},  // 28
        {-2,  0,  1,  2, -0.000023, plain   },  // 29
        { 4, -1, -1,  0,  0.000019, times_e },  // 30
    };
    static_assert(std::size(terms) == 30);
    static_assert(count_with(terms, plain) == 17);
    static_assert(count_with(terms, times_e) == 12);
    static_assert(count_with(terms, times_e2) == 1);
    // The constant is added outside the table, so it takes no factor of E and does not enter the
    // row counts asserted above. The result is a small positive angle, hence no reduction to one
    // turn.
    return periodic_sum(terms, cosine, m, m_prime, d, f, e, e2) +
           mean_parallax_deg;
}
