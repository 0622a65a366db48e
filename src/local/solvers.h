// Brent's root finder (bisection, secant, inverse quadratic interpolation)
// and Brent's minimiser (golden section, parabolic interpolation) over a
// real function of one variable. Absolute tolerance plus a relative term
// from the machine precision; no iteration limit.
//
// The objective is any callable taking and returning a double (here a time
// offset in days), so that it can carry the state of the evaluation it
// belongs to: a lambda bound to one candidate at one site.
#pragma once

#include <cmath>

// x + y rounded to double (the machine-precision loop must never compare a
// wider intermediate).
double rounded_sum(double x, double y);

namespace solver_detail {

// The sign of z: +1, 0 or -1.
inline double sgn(double z) {
    if (z > 0.0) return 1.0;
    if (z < 0.0) return -1.0;
    return 0.0;
}

// The relative machine precision, found afresh on each call: the largest
// power of two whose sum with 1 still rounds to 1 (2^-53 in IEEE double).
inline double relative_precision() {
    double eps = 1.0;
    while (rounded_sum(1.0, eps) != 1.0) {
        eps = 0.5 * eps;
    }
    return eps;
}

}  // namespace solver_detail

// find_root: a zero of f between a and b (either order; f(a) and f(b)
// should differ in sign, which is not checked). tolerance: absolute, in the
// units of x. evaluation_count is set to the number of evaluations of f.
//
// find_root_from: the same where the caller already holds fa = f(a) and
// fb = f(b) (evaluated a first, then b); they count among the evaluations.
//
// find_minimum: the abscissa of the least value of f between a < b; f is
// never evaluated at a or b. tolerance and evaluation_count as for
// find_root.

// Brent's zero finder. b is the current estimate, a the previous one, c the
// contrapoint (f(b) and f(c) of opposite sign); d is the step just taken, e
// the one before it.
template <typename Objective>
double find_root_from(double a, double b, double fa, double fb, Objective&& f,
                      double tolerance, int& evaluation_count) {
    const double eps = solver_detail::relative_precision();
    evaluation_count = 2;

    double c = 0.0;
    double fc = 0.0;
    double d = 0.0;
    double e = 0.0;
    bool new_contrapoint = true;
    for (;;) {
        if (new_contrapoint) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
        // Keep b the better of the two bracketing points; afterwards a and c
        // both hold the former b.
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }

        const double tol1 = 2.0 * eps * std::fabs(b) + 0.5 * tolerance;
        const double xm = 0.5 * (c - b);
        if (std::fabs(xm) <= tol1 || fb == 0.0) {
            return b;
        }

        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p = 0.0;
            double q = 0.0;
            if (a == c) {
                // Only two distinct points: secant step.
                p = 2.0 * xm * s;
                q = 1.0 - s;
            } else {
                // Inverse quadratic interpolation through a, b and c.
                q = fa / fc;
                const double r = fb / fc;
                p = s * (2.0 * xm * q * (q - r) - (b - a) * (r - 1.0));
                q = (q - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0) q = -q;
            p = std::fabs(p);
            if (2.0 * p < 3.0 * xm * q - std::fabs(tol1 * q) &&
                p < std::fabs(0.5 * e * q)) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }

        a = b;
        fa = fb;
        if (std::fabs(d) > tol1) {
            b = b + d;
        } else {
            b = b + solver_detail::sgn(xm) * tol1;
        }
        fb = f(b);
        ++evaluation_count;
        // f(b) with the sign of f(c): the zero now lies between a and b.
        new_contrapoint = fb * (fc / std::fabs(fc)) > 0.0;
    }
}

template <typename Objective>
double find_root(double a, double b, Objective&& f, double tolerance,
                 int& evaluation_count) {
    const double fa = f(a);
    const double fb = f(b);
    return find_root_from(a, b, fa, fb, f, tolerance, evaluation_count);
}

// Brent's minimiser. x holds the least value found so far, w the next
// least, v the previous w, u the point evaluated last; d is the step just
// taken, e the one before it.
template <typename Objective>
double find_minimum(double a, double b, Objective&& f, double tolerance,
                    int& evaluation_count) {
    // The square of the inverse golden ratio, 0.3819660112501051.
    const double g = 0.5 * (3.0 - std::sqrt(5.0));
    const double eps = std::sqrt(solver_detail::relative_precision());

    double x = a + g * (b - a);
    double v = x;
    double w = x;
    double d = 0.0;
    double e = 0.0;
    double fx = f(x);
    double fv = fx;
    double fw = fx;
    evaluation_count = 1;

    for (;;) {
        const double xm = 0.5 * (a + b);
        const double tol1 = eps * std::fabs(x) + tolerance / 3.0;
        const double tol2 = 2.0 * tol1;
        if (std::fabs(x - xm) <= tol2 - 0.5 * (b - a)) {
            return x;
        }

        bool golden_section = true;
        if (std::fabs(e) > tol1) {
            // Parabola through (v, fv), (w, fw), (x, fx).
            double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2.0 * (q - r);
            if (q > 0.0) p = -p;
            q = std::fabs(q);
            r = e;
            e = d;
            if (std::fabs(p) < std::fabs(0.5 * q * r) && p > q * (a - x) &&
                p < q * (b - x)) {
                d = p / q;
                const double u = x + d;
                // Never evaluate closer than tol2 to an end of the bracket.
                if (u - a < tol2 || b - u < tol2) {
                    d = solver_detail::sgn(xm - x) * tol1;
                }
                golden_section = false;
            }
        }
        if (golden_section) {
            e = (x >= xm) ? a - x : b - x;
            d = g * e;
        }

        const double u = (std::fabs(d) >= tol1) ? x + d : x + solver_detail::sgn(d) * tol1;
        const double fu = f(u);
        ++evaluation_count;

        if (fu <= fx) {
            if (u >= x) {
                a = x;
            } else {
                b = x;
            }
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
        } else {
            if (u < x) {
                a = u;
            } else {
                b = u;
            }
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
}
