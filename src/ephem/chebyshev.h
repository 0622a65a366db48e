// Chebyshev interpolation of a smooth function over a short interval: the
// polynomial of degree n - 1 through the function's values at the n
// Chebyshev nodes of the first kind, as a sum of Chebyshev polynomials
// T_0 .. T_(n-1) evaluated by Clenshaw's recurrence (W. H. Press et al.,
// Numerical Recipes, 3rd ed., 2007, section 5.8).
//
// For a function whose n-th derivative stays within M over the interval of
// half-width h, the interpolant departs from it by at most
// 2 M (h / 2)^n / n! anywhere in the interval (the interpolation error with
// the nodes' polynomial bounded by 2^(1-n) h^n). Outside the interval it
// extrapolates and degrades quickly.
#pragma once

// The most nodes a fit can take.
inline constexpr int max_chebyshev_nodes = 16;

struct ChebyshevFit {
    double centre;      // middle of the interval, in the argument's unit
    double half_width;  // half its length, > 0
    int count;          // nodes of the fit, 1 to max_chebyshev_nodes
    double coefficients[max_chebyshev_nodes];  // of T_0 (halved) to T_(count-1)
};

// The offset from the centre of node k (0 to count - 1) of a fit of
// `count` nodes over [centre - half_width, centre + half_width]:
// half_width cos(pi (k + 1/2) / count), from the interval's upper end down
// to its lower one. Where centre + offset rounds (a time given as a Julian
// Day), the node and the instant evaluated differ by the rounding, which
// chebyshev_slope can carry the value over.
double chebyshev_node_offset(double half_width, int k, int count);

// The fit through values[k] at centre + chebyshev_node_offset(half_width, k,
// count) for k = 0 .. count - 1 (count 1 to max_chebyshev_nodes).
ChebyshevFit chebyshev_fit(double centre, double half_width, const double* values, int count);

// The interpolant at t, meant for |t - centre| <= half_width.
double chebyshev_value(const ChebyshevFit& fit, double t);

// The derivative of the interpolant at t, per unit of t.
double chebyshev_slope(const ChebyshevFit& fit, double t);
