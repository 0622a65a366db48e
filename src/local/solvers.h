// Brent's root finder (bisection, secant, inverse quadratic interpolation)
// and Brent's minimiser (golden section, parabolic interpolation) over a
// real function of one variable. Absolute tolerance plus a relative term
// from the machine precision; no iteration limit.
#pragma once

// The objective: a plain function of one double (here a time offset in days).
using Objective = double (*)(double);

// x + y rounded to double (the machine-precision loop must never compare a
// wider intermediate).
double rounded_sum(double x, double y);

// A zero of f between a and b (either order; f(a) and f(b) should differ in
// sign, which is not checked). tolerance: absolute, in the units of x.
// evaluation_count is set to the number of evaluations of f.
double find_root(double a, double b, Objective f, double tolerance,
                 int& evaluation_count);

// The abscissa of the least value of f between a < b; f is never evaluated
// at a or b. tolerance and evaluation_count as for find_root.
double find_minimum(double a, double b, Objective f, double tolerance,
                    int& evaluation_count);
