// Chebyshev fits: their nodes, coefficients and values.
#include "ephem/chebyshev.h"

#include <cmath>
#include <numbers>

namespace {

// cos(pi j (k + 1/2) / n), the value of T_j at node k.
double chebyshev_at_node(int j, int k, int n) {
    return std::cos(std::numbers::pi * j * (k + 0.5) / n);
}

}  // namespace

double chebyshev_node_offset(double half_width, int k, int count) {
    return half_width * chebyshev_at_node(1, k, count);
}

ChebyshevFit chebyshev_fit(double centre, double half_width, const double* values, int count) {
    ChebyshevFit fit{};
    fit.centre = centre;
    fit.half_width = half_width;
    fit.count = count;
    // c_j = (2 / n) sum over the nodes of f(x_k) T_j(x_k), with T_j(x_k)
    // from the recurrence T_(j+1) = 2 x T_j - T_(j-1) at each node.
    double x[max_chebyshev_nodes];
    double previous[max_chebyshev_nodes];  // T_(j-1)(x_k)
    double current[max_chebyshev_nodes];   // T_j(x_k)
    for (int k = 0; k < count; ++k) {
        x[k] = chebyshev_at_node(1, k, count);
        previous[k] = 0.0;
        current[k] = 1.0;
    }
    for (int j = 0; j < count; ++j) {
        double sum = 0.0;
        for (int k = 0; k < count; ++k) sum = sum + values[k] * current[k];
        fit.coefficients[j] = 2.0 * sum / count;
        for (int k = 0; k < count; ++k) {
            // T_1 = x; then the recurrence.
            const double next = j == 0 ? x[k] : 2.0 * x[k] * current[k] - previous[k];
            previous[k] = current[k];
            current[k] = next;
        }
    }
    fit.coefficients[0] = 0.5 * fit.coefficients[0];
    return fit;
}

double chebyshev_value(const ChebyshevFit& fit, double t) {
    const double x = (t - fit.centre) / fit.half_width;
    const double two_x = 2.0 * x;
    double next = 0.0;     // b_(j+1) of Clenshaw's recurrence
    double after = 0.0;    // b_(j+2)
    for (int j = fit.count - 1; j >= 1; --j) {
        const double b = two_x * next - after + fit.coefficients[j];
        after = next;
        next = b;
    }
    return x * next - after + fit.coefficients[0];
}

double chebyshev_slope(const ChebyshevFit& fit, double t) {
    // The derivative's coefficients d_j by their recurrence
    // d_(j-1) = d_(j+1) + 2 j c_j, then its value by Clenshaw's sum.
    ChebyshevFit derivative = fit;
    double above = 0.0;  // d_(j+1)
    double at = 0.0;     // d_j
    for (int j = fit.count - 1; j >= 1; --j) {
        const double below = above + 2.0 * j * fit.coefficients[j];
        derivative.coefficients[j] = at;
        above = at;
        at = below;
    }
    derivative.coefficients[0] = 0.5 * at;
    return chebyshev_value(derivative, t) / fit.half_width;
}
