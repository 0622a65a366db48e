#include "local/solvers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Objective = double (*)(double);

// Every objective below records where it was evaluated, so that the tests
// can check the solvers' own evaluation counts and where they probe.
std::vector<double> evaluated_at;

void forget_evaluations() { evaluated_at.clear(); }

double record(double x, double value) {
    evaluated_at.push_back(x);
    return value;
}

// 2^-53, the relative precision the solvers find for IEEE doubles.
constexpr double ieee_eps = 1.1102230246251565e-16;
constexpr double tolerance_days = 1e-6;  // the driver's tolerance

// ---------------------------------------------------------------- find_root

double cos_minus_x(double x) { return record(x, std::cos(x) - x); }
double cubic(double x) { return record(x, (x * x - 2.0) * x - 5.0); }
// Flat almost everywhere and steep near the zero: interpolation overshoots
// and the solver must fall back to bisection.
double steep_cube(double x) { return record(x, std::pow(x - 0.3, 3.0) * 1e6); }
// A jump from -1 to +1 at 0.25: only the bracket shrinks, never |f|.
double unit_step(double x) { return record(x, x < 0.25 ? -1.0 : 1.0); }

struct RootCase {
    const char* name;
    Objective f;
    double a;
    double b;
    double root;
    int most_evaluations;
};

// Plain bisection to 1e-6 would take 20 to 25 evaluations on these
// brackets. Simple zeros of smooth functions go superlinearly; the jump and
// the triple zero force bisection steps and slow interpolation.
const RootCase root_cases[] = {
    {"CosMinusX", cos_minus_x, 0.0, 1.0, 0.7390851332151607, 10},
    {"CosMinusXReversed", cos_minus_x, 1.0, 0.0, 0.7390851332151607, 10},
    {"Cubic", cubic, 2.0, 3.0, 2.0945514815423265, 10},
    {"CubicWide", cubic, -3.0, 30.0, 2.0945514815423265, 20},
    {"SteepCube", steep_cube, -1.0, 2.0, 0.3, 70},
    {"UnitStep", unit_step, -1.0, 1.0, 0.25, 30},
};

// The bound of Brent's zeroin as Forsythe, Malcolm and Moler publish it
// (Computer Methods for Mathematical Computations, 1977): on return the zero
// lies between b and c, |c - b| <= 2 tol1 = 4 eps |b| + tol.
TEST(FindRoot, ConvergesWithinTheGuaranteedBracket) {
    for (const RootCase& c : root_cases) {
        SCOPED_TRACE(c.name);
        forget_evaluations();
        int evaluation_count = -1;
        const double x = find_root(c.a, c.b, c.f, tolerance_days, evaluation_count);
        EXPECT_EQ(evaluation_count, static_cast<int>(evaluated_at.size()));
        EXPECT_LE(std::fabs(x - c.root), 4.0 * ieee_eps * std::fabs(x) + tolerance_days);
        EXPECT_LE(evaluation_count, c.most_evaluations);
    }
}

TEST(FindRoot, StopsAtAnEndWhereTheFunctionVanishes) {
    struct Case { const char* name; double a; double b; };
    // f(x) = x - 0.75, exactly zero at one end of each bracket.
    static constexpr Case cases[] = {
        {"ZeroAtB", -1.0, 0.75},
        {"ZeroAtA", 0.75, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forget_evaluations();
        int evaluation_count = -1;
        const double x = find_root(
            c.a, c.b, [](double t) { return record(t, t - 0.75); }, tolerance_days,
            evaluation_count);
        EXPECT_EQ(x, 0.75);
        EXPECT_EQ(evaluation_count, 2);
        EXPECT_EQ(evaluated_at.size(), 2u);
    }
}

TEST(FindRoot, NarrowBracketReturnsTheBetterEnd) {
    // Brackets narrower than 4 eps |b| + tol end after the two evaluations
    // at the ends, with the end of smaller |f|, and b on a tie.
    struct Case { const char* name; Objective f; double a; double b; double expected; };
    const Case cases[] = {
        {"BetterIsB", [](double t) { return record(t, t - 0.1); }, 0.0, 0.5e-6, 0.5e-6},
        {"BetterIsA", [](double t) { return record(t, t + 0.1); }, 0.0, 0.5e-6, 0.0},
        {"TieGoesToB", [](double t) { return record(t, t - 0.25e-6); }, 0.0, 0.5e-6, 0.5e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forget_evaluations();
        int evaluation_count = -1;
        EXPECT_EQ(find_root(c.a, c.b, c.f, tolerance_days, evaluation_count), c.expected);
        EXPECT_EQ(evaluation_count, 2);
    }
}

TEST(FindRoot, BracketWithoutSignChangeStillReturnsAPointInIt) {
    forget_evaluations();
    int evaluation_count = -1;
    const double x = find_root(
        0.0, 1.0, [](double t) { return record(t, 1.0 + t * t); }, tolerance_days,
        evaluation_count);
    EXPECT_GE(x, 0.0);
    EXPECT_LE(x, 1.0);
    EXPECT_EQ(evaluation_count, static_cast<int>(evaluated_at.size()));
}

// ------------------------------------------------------------- find_minimum

const double sqrt_eps = std::sqrt(ieee_eps);

// The minimiser's tolerance at x as Brent's fmin defines it in Forsythe,
// Malcolm and Moler (1977): |x| sqrt(eps) + tol / 3. On return the bracket
// around x is at most 2 tol1 wide on either side.
double minimum_tol1(double x) { return sqrt_eps * std::fabs(x) + tolerance_days / 3.0; }

double cosine(double x) { return record(x, std::cos(x)); }
double quartic(double x) { return record(x, x * x * x * x - 3.0 * x); }
double kink(double x) { return record(x, std::fabs(x - 0.123)); }
double shifted_parabola(double x) { return record(x, (x - 0.5) * (x - 0.5)); }

struct MinimumCase {
    const char* name;
    Objective f;
    double a;
    double b;
    double first_probe;  // a + (3 - sqrt 5) / 2 (b - a), the golden section
    double minimum;
    int most_evaluations;
};

// Golden section alone would take about 30 evaluations to shrink these
// brackets to 1e-6; parabolic steps do far better on smooth minima. The first
// probes were computed with mpmath at 30 digits; the tolerance is the
// rounding of a + c (b - a) in doubles.
constexpr double first_probe_rounding = 2e-15;
const MinimumCase minimum_cases[] = {
    {"Cosine", cosine, 3.0, 4.0, 3.3819660112501052, 3.141592653589793, 12},
    {"Quartic", quartic, 0.0, 2.0, 0.76393202250021030, 0.9085602964160698, 15},  // (3/4)^(1/3)
    {"Kink", kink, -1.0, 1.0, -0.23606797749978970, 0.123, 30},  // parabolas fail here
    {"Parabola", shifted_parabola, -10.0, 3.0, -5.0344418537486330, 0.5, 10},
};

TEST(FindMinimum, ConvergesInsideTheBracketWithoutTouchingItsEnds) {
    for (const MinimumCase& c : minimum_cases) {
        SCOPED_TRACE(c.name);
        forget_evaluations();
        int evaluation_count = -1;
        const double x = find_minimum(c.a, c.b, c.f, tolerance_days, evaluation_count);
        EXPECT_EQ(evaluation_count, static_cast<int>(evaluated_at.size()));
        ASSERT_FALSE(evaluated_at.empty());
        EXPECT_NEAR(evaluated_at.front(), c.first_probe, first_probe_rounding);
        for (double u : evaluated_at) {
            EXPECT_GT(u, c.a);
            EXPECT_LT(u, c.b);
        }
        // A smooth minimum is found only to about sqrt(eps) in x, since
        // f is flat there; 2 tol1 covers it.
        EXPECT_LE(std::fabs(x - c.minimum), 2.0 * minimum_tol1(x));
        EXPECT_LE(evaluation_count, c.most_evaluations);
    }
}

TEST(FindMinimum, MonotonicFunctionGivesAPointNearTheLowEnd) {
    struct Case { const char* name; Objective f; double end; };
    const Case cases[] = {
        {"Rising", [](double t) { return record(t, t); }, 0.0},
        {"Falling", [](double t) { return record(t, -t); }, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forget_evaluations();
        int evaluation_count = -1;
        const double x = find_minimum(0.0, 1.0, c.f, tolerance_days, evaluation_count);
        EXPECT_NE(x, c.end);
        EXPECT_LE(std::fabs(x - c.end), 3.0 * minimum_tol1(c.end));
        for (double u : evaluated_at) {
            EXPECT_GT(u, 0.0);
            EXPECT_LT(u, 1.0);
        }
    }
}

TEST(FindMinimum, TinyOrReversedBracketReturnsTheFirstPoint) {
    // With b - a <= 2 tol1 / (1 - g) the stopping test holds at once; with
    // a > b it holds trivially.
    // The golden-section point, with mpmath: 0.38196601125010515 of the
    // bracket from a.
    struct Case { const char* name; double a; double b; double first_probe; double rounding; };
    constexpr double tiny = 3.2e-6 / 3.0;  // 3.2 tol1 at x = 0
    const Case cases[] = {
        {"Tiny", 0.0, tiny, 4.0743041200011216e-7, 1e-21},
        {"Reversed", 1.0, 0.0, 0.61803398874989485, 1e-15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forget_evaluations();
        int evaluation_count = -1;
        const double x = find_minimum(c.a, c.b, shifted_parabola, tolerance_days,
                                      evaluation_count);
        EXPECT_NEAR(x, c.first_probe, c.rounding);
        EXPECT_EQ(evaluation_count, 1);
        EXPECT_EQ(evaluated_at.size(), 1u);
    }
}

TEST(FindMinimum, NeverProbesCloserThanTol1ToTheBestPoint) {
    // Near convergence the parabolic steps shrink far below the tolerance;
    // each is lengthened to tol1, so no evaluation is wasted on a point
    // indistinguishable from the best one.
    forget_evaluations();
    int evaluation_count = -1;
    find_minimum(-10.0, 3.0, shifted_parabola, tolerance_days, evaluation_count);
    double best_x = evaluated_at.front();
    double best_f = shifted_parabola(best_x);
    evaluated_at.pop_back();
    for (std::size_t i = 1; i < evaluated_at.size(); ++i) {
        const double u = evaluated_at[i];
        EXPECT_GE(std::fabs(u - best_x), minimum_tol1(best_x) * (1.0 - 1e-9)) << "i = " << i;
        const double fu = (u - 0.5) * (u - 0.5);
        if (fu <= best_f) {
            best_x = u;
            best_f = fu;
        }
    }
}

}  // namespace
