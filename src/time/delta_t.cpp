// The traditional model's Delta T: parabolas and a yearly table with Bessel
// interpolation.
#include "time/delta_t.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "time/j2000.h"

namespace {

// Delta T in hundredths of a second for the years 1620.0 to 2004.0, entry k
// for year 1620 + k (year as computed by delta_t_seconds from the Julian Day).
// The values before 1955 rest on an older value of the Moon's tidal
// acceleration; delta_t_seconds corrects them with a parabola in (y - 1955).
constexpr std::int16_t delta_t_table[] = {
    12400, 11900, 11500, 11000, 10600, 10200,  9800,  9500,  9100,  8800,  // 1620
     8500,  8200,  7900,  7700,  7400,  7200,  7000,  6700,  6500,  6300,  // 1630
     6200,  6000,  5800,  5700,  5500,  5400,  5300,  5100,  5000,  4900,  // 1640
     4800,  4700,  4600,  4500,  4400,  4300,  4200,  4100,  4000,  3800,  // 1650
     3700,  3600,  3500,  3400,  3300,  3200,  3100,  3000,  2800,  2700,  // 1660
     2600,  2500,  2400,  2300,  2200,  2100,  2000,  1900,  1800,  1700,  // 1670
     1600,  1500,  1400,  1400,  1300,  1200,  1200,  1100,  1100,  1000,  // 1680
     1000,  1000,   900,   900,   900,   900,   900,   900,   900,   900,  // 1690
      900,   900,   900,   900,   900,   900,   900,   900,  1000,  1000,  // 1700
     1000,  1000,  1000,  1000,  1000,  1000,  1000,  1100,  1100,  1100,  // 1710
     1100,  1100,  1100,  1100,  1100,  1100,  1100,  1100,  1100,  1100,  // 1720
     1100,  1100,  1100,  1100,  1200,  1200,  1200,  1200,  1200,  1200,  // 1730
     1200,  1200,  1200,  1200,  1300,  1300,  1300,  1300,  1300,  1300,  // 1740
     1300,  1400,  1400,  1400,  1400,  1400,  1400,  1400,  1500,  1500,  // 1750
     1500,  1500,  1500,  1500,  1500,  1600,  1600,  1600,  1600,  1600,  // 1760
     1600,  1600,  1600,  1600,  1600,  1700,  1700,  1700,  1700,  1700,  // 1770
     1700,  1700,  1700,  1700,  1700,  1700,  1700,  1700,  1700,  1700,  // 1780
     1700,  1700,  1600,  1600,  1600,  1600,  1500,  1500,  1400,  1400,  // 1790
     1370,  1340,  1310,  1290,  1270,  1260,  1250,  1250,  1250,  1250,  // 1800
     1250,  1250,  1250,  1250,  1250,  1250,  1250,  1240,  1230,  1220,  // 1810
     1200,  1170,  1140,  1110,  1060,  1020,   960,   910,   860,   800,  // 1820
      750,   700,   660,   630,   600,   580,   570,   560,   560,   560,  // 1830
      570,   580,   590,   610,   620,   630,   650,   660,   680,   690,  // 1840
      710,   720,   730,   740,   750,   760,   770,   770,   780,   780,  // 1850
      788,   782,   754,   697,   640,   602,   541,   410,   292,   182,  // 1860
      161,    10,  -102,  -128,  -269,  -324,  -364,  -454,  -471,  -511,  // 1870
     -540,  -542,  -520,  -546,  -546,  -579,  -563,  -564,  -580,  -566,  // 1880
     -587,  -601,  -619,  -664,  -644,  -647,  -609,  -576,  -466,  -374,  // 1890
     -272,  -154,    -2,   124,   264,   386,   537,   614,   775,   913,  // 1900
     1046,  1153,  1336,  1465,  1601,  1720,  1824,  1906,  2025,  2095,  // 1910
     2116,  2225,  2241,  2303,  2349,  2362,  2386,  2449,  2434,  2408,  // 1920
     2402,  2400,  2387,  2395,  2386,  2393,  2373,  2392,  2396,  2402,  // 1930
     2433,  2483,  2530,  2570,  2624,  2677,  2728,  2778,  2825,  2871,  // 1940
     2915,  2957,  2997,  3036,  3072,  3107,  3135,  3168,  3218,  3268,  // 1950
     3315,  3359,  3400,  3447,  3503,  3573,  3654,  3743,  3829,  3920,  // 1960
     4018,  4117,  4223,  4337,  4449,  4548,  4646,  4752,  4853,  4959,  // 1970
     5054,  5138,  5217,  5296,  5379,  5434,  5487,  5532,  5582,  5630,  // 1980
     5686,  5757,  5831,  5912,  5998,  6078,  6183,  6280,  6377,  6475,  // 1990
     6572,  6667,  6765,  6861,  6957,  // 2000
};
static_assert(std::size(delta_t_table) == 385);

constexpr int first_table_year = 1620;
constexpr int last_table_index = static_cast<int>(std::size(delta_t_table)) - 1;

// Delta T in hundredths of a second by Bessel's central-difference formula
// to fourth differences,
//   v = T[i] + p d1 + p(p-1)/4 (d2(i) + d2(i+1)) + (p-1/2) p(p-1)/6 d3
//       + (p+1) p (p-1) (p-2)/48 (d4(i) + d4(i+1)),
// cut after the first difference in the first and the last interval and
// after the third in the second and the last but one, where the entries the
// next order needs do not exist. Differences of entries are integers.
// y: year, 1620.0 <= y <= 2004.0.
double tabulated_delta_t_hundredths(double y) {
    const double whole_year = std::floor(y);
    const int i = static_cast<int>(whole_year) - first_table_year;
    const double p = y - whole_year;  // fraction of the year, [0, 1)

    double v = delta_t_table[i];
    if (i == last_table_index) return v;  // y is exactly 2004.0

    v = v + p * (delta_t_table[i + 1] - delta_t_table[i]);
    if (i == 0 || i == last_table_index - 1) return v;

    // First differences T[i-1+k] - T[i-2+k]; one that would need an entry
    // outside the table is 0 and never reaches the result.
    std::int32_t d[5];
    for (int k = 0; k < 5; ++k) {
        const int lower = i - 2 + k;
        const int upper = i - 1 + k;
        d[k] = (lower >= 0 && upper <= last_table_index)
                   ? delta_t_table[upper] - delta_t_table[lower]
                   : 0;
    }
    // Second differences in place: d[1] at entry i, d[2] at entry i + 1.
    for (int k = 0; k < 4; ++k) d[k] = d[k + 1] - d[k];
    double b = 0.25 * p * (p - 1.0);
    v = v + b * (d[1] + d[2]);

    // Third differences: d[1] is centred between entries i and i + 1.
    for (int k = 0; k < 3; ++k) d[k] = d[k + 1] - d[k];
    b = b * 2.0 / 3.0;
    v = v + (p - 0.5) * b * d[1];

    // Fourth differences at entries i and i + 1 need T[i-2] to T[i+3].
    if (i >= 2 && i <= last_table_index - 3) {
        for (int k = 0; k < 2; ++k) d[k] = d[k + 1] - d[k];
        b = b * 0.125 * (p + 1.0) * (p - 2.0);
        v = v + b * (d[0] + d[1]);
    }
    return v;
}

}  // namespace

// s per year^2, of (y - 1955)^2.
constexpr double tidal_coefficient = -0.000091 * (-25.8 + 26.0);
static_assert(tidal_coefficient == -1.8199999999999938e-05);

double delta_t_seconds(double jd) {
    // The Julian epoch: Julian years from J2000.0, plus 2000.
    const double y = julian_epoch_year(jd);

    // The ranges meet without blending: the value jumps at 948 and 1620.
    if (y > 2004.0) {
        // Extrapolating parabola beyond the table, t in years from 2004.
        const double t = y - 2004.0;
        return 69.573 + 0.963 * t + 0.00275 * t * t;
    }
    if (y < 1620.0 && y >= 948.0) {
        // Parabola for the middle ages, t in centuries from 2000.
        const double t = (y - 2000.0) * 0.01;
        return (23.58 * t + 100.3) * t + 101.6;
    }
    if (y < 948.0) {
        // Parabola 35 t^2 + 40 s, t in centuries from 1625.
        const double t = (y - 2000.0) * 0.01 + 3.75;
        return 35.0 * t * t + 40.0;
    }

    double delta_t = tabulated_delta_t_hundredths(y) * 0.01;
    if (y < 1955.0) {
        // Correction for the tidal acceleration of the Moon: the table
        // before 1955 assumes n-dot = -26.0"/cy^2 where the lunar theory has
        // -25.8, and the correction is -0.000091 (n-dot + 26) (y - 1955)^2
        // seconds: about -1.82e-5 s per year^2.
        delta_t = delta_t + tidal_coefficient * (y - 1955.0) * (y - 1955.0);
    }
    return delta_t;
}
