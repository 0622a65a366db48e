// Chebyshev fits: polynomials reproduced, sinusoids within the interpolation
// bound, and the nodes in order.
#include "ephem/chebyshev.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A fit of n nodes through a function over [centre - h, centre + h],
// compared with it and with its derivative at 101 points across.
struct FitCase {
    const char* name;
    double (*f)(double);
    double (*slope)(double);
    double centre;
    double half_width;
    int nodes;
    double value_tolerance;
    double slope_tolerance;
};

double cubic(double t) { return 2.0 - 3.0 * t + 0.5 * t * t * t; }
double cubic_slope(double t) { return -3.0 + 1.5 * t * t; }
double monthly(double t) { return 6.289 * std::sin(0.228 * t + 1.0); }
double monthly_slope(double t) { return 6.289 * 0.228 * std::cos(0.228 * t + 1.0); }
double fast(double t) { return std::cos(3.0 * t); }
double fast_slope(double t) { return -3.0 * std::sin(3.0 * t); }

TEST(ChebyshevFit, ReproducesPolynomialsAndBoundsTheErrorOfSmoothFunctions) {
    // A polynomial of degree below the node count comes out exactly (to
    // rounding); a sinusoid within the bound
    // 2 M (h / 2)^n / n!, M = A w^n: for the Moon's monthly term over 0.6
    // day, 7 nodes, 6.289 * 0.228^7 * 2 * 0.3^7 / 5040 = 1.75e-11 (the
    // bound is nearly reached by one sinusoid); the slope is held to a
    // hundred times the value's error over the half-width (less tight for
    // cos 3t, whose slope departs most at the ends); for cos 3t
    // over 1, 9 nodes: 2 * 3^9 * 0.5^9 / 9! = 2.1e-4.
    const FitCase cases[] = {
        {"cubic, 4 nodes", cubic, cubic_slope, 0.0, 2.0, 4, 1e-13, 1e-12},
        {"cubic, 7 nodes", cubic, cubic_slope, 0.5, 1.0, 7, 1e-13, 1e-12},
        {"monthly term, 7 nodes", monthly, monthly_slope, 10.0, 0.6, 7, 1.75e-11, 3e-9},
        {"cos 3t, 9 nodes", fast, fast_slope, 0.0, 1.0, 9, 2.1e-4, 5e-3},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        double values[max_chebyshev_nodes];
        for (int k = 0; k < c.nodes; ++k) {
            values[k] = c.f(c.centre + chebyshev_node_offset(c.half_width, k, c.nodes));
        }
        const ChebyshevFit fit = chebyshev_fit(c.centre, c.half_width, values, c.nodes);
        for (int i = 0; i <= 100; ++i) {
            const double t = c.centre - c.half_width + 2.0 * c.half_width * i / 100;
            EXPECT_NEAR(chebyshev_value(fit, t), c.f(t), c.value_tolerance) << "t = " << t;
            EXPECT_NEAR(chebyshev_slope(fit, t), c.slope(t), c.slope_tolerance) << "t = " << t;
        }
    }
}

TEST(ChebyshevFit, NodesRunFromTheUpperEndDownAndInterpolate) {
    constexpr int n = 7;
    double values[n];
    for (int k = 0; k < n; ++k) values[k] = monthly(5.0 + chebyshev_node_offset(0.5, k, n));
    const ChebyshevFit fit = chebyshev_fit(5.0, 0.5, values, n);
    double previous = 1.0;
    for (int k = 0; k < n; ++k) {
        const double offset = chebyshev_node_offset(0.5, k, n);
        EXPECT_LT(offset, previous);
        EXPECT_GT(offset, -0.5);
        previous = offset;
        EXPECT_NEAR(chebyshev_value(fit, 5.0 + offset), values[k], 1e-13);
    }
}

}  // namespace
