// A secular polynomial whose coefficients are one constexpr array, in
// ascending powers: the degree comes from the array's length, the
// evaluation is horner() of numeric.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ephem/numeric.h"

template <std::size_t N>
double polynomial(const double (&coefficients)[N], double t) {
    static_assert(N >= 1);
    return horner(static_cast<std::int16_t>(N - 1), t, coefficients);
}
