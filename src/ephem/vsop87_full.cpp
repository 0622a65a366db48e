// The Earth from every term of VSOP87B, with its velocity from the
// derivative of each term.
#include "ephem/vsop87_full.h"

#include <cmath>

#include "ephem/vsop87_earth_terms.h"
#include "time/j2000.h"

static_assert(vsop87_earth_version == 'B', "the frame below is that of version B");

namespace {

constexpr int max_power = 5;

// One coordinate's value and rate: sum over the powers of tau^k S_k, with
// S_k = sum A cos(B + C tau) and its derivative; rate per Julian millennium.
struct ValueRate {
    double value;
    double rate;
};

}  // namespace

EarthState earth_state(double jde) {
    const double tau = millennia_since_j2000(jde);
    double sums[3][max_power + 1] = {};
    double rates[3][max_power + 1] = {};
    const Vsop87Term* term = vsop87_earth_terms;
    for (const Vsop87Group& g : vsop87_earth_groups) {
        double s = 0.0;
        double r = 0.0;
        for (int i = 0; i < g.count; ++i, ++term) {
            const double argument = term->phase + term->frequency * tau;
            s = s + term->amplitude * std::cos(argument);
            r = r - term->amplitude * term->frequency * std::sin(argument);
        }
        const int c = static_cast<int>(g.coordinate);
        sums[c][g.power] = s;
        rates[c][g.power] = r;
    }
    // d/dtau of sum tau^k S_k = sum (k tau^(k-1) S_k + tau^k S_k'): the
    // first part by Horner's rule on the value's own steps, the second as
    // a polynomial in tau of the terms' derivatives.
    ValueRate coordinate[3];
    for (int c = 0; c < 3; ++c) {
        double value = 0.0;
        double derivative = 0.0;
        double own = 0.0;
        for (int k = max_power; k >= 0; --k) {
            derivative = derivative * tau + value;
            value = value * tau + sums[c][k];
            own = own * tau + rates[c][k];
        }
        coordinate[c] = ValueRate{value, derivative + own};
    }
    const double l = coordinate[0].value;
    const double b = coordinate[1].value;
    const double r = coordinate[2].value;
    const double cl = std::cos(l);
    const double sl = std::sin(l);
    const double cb = std::cos(b);
    const double sb = std::sin(b);
    const double per_day = 1.0 / days_per_julian_millennium;
    const double dl = coordinate[0].rate * per_day;
    const double db = coordinate[1].rate * per_day;
    const double dr = coordinate[2].rate * per_day;
    EarthState e{};
    e.position_au[0] = r * cb * cl;
    e.position_au[1] = r * cb * sl;
    e.position_au[2] = r * sb;
    e.velocity_au_per_day[0] = dr * cb * cl - r * sb * db * cl - r * cb * sl * dl;
    e.velocity_au_per_day[1] = dr * cb * sl - r * sb * db * sl + r * cb * cl * dl;
    e.velocity_au_per_day[2] = dr * sb + r * cb * db;
    return e;
}
