#!/usr/bin/env python3
"""Prints the segments that continue the Delta T spline of Stephenson,
Morrison and Hohenkerk (2016, Addendum 2020) past its end at 2022.0 through
the values the IERS observed since, into the authors' long-term form:
the table `observed_spline` of src/time/delta_t_smh2016.cpp.

The curve is one cubic spline through the knots below: continuous with its
first and second derivatives at 2023.0, 2024.0 and 2025.0, clamped to the
published spline's value and slope at 2022.0 and to the long-term form's
value and slope at 2035.0, where the long-term form takes over. Each
segment is printed as the published ones are, Delta T = a0 + a1 t + a2 t^2 +
a3 t^3 seconds with t = (y - year_from) / (year_to - year_from).

Standard library only; changes nothing:

    python3 tools/delta_t_observed_spline.py
"""
import math

# The published spline's last segment, 2019.0-2022.0 (S15.2020).
LAST_PUBLISHED = (2019.0, 2022.0, 69.248, 0.62, -0.782, 0.193)

# Delta T = TT - UT1 = 32.184 s + (TAI - UTC) - (UT1 - UTC), TAI - UTC = 37 s
# since 2017, from the IERS Rapid Service's UT1 - UTC (Bulletin A) at the
# start of each year, rounded to 0.01 s: 2023.0 as the IERS finals series
# gives it (69.1698 s), 2024.0 and 2025.0 from the Bulletin.
OBSERVED = [(2023.0, 69.17), (2024.0, 69.20), (2025.0, 69.14)]

# Where the long-term form takes over: ten years after the last observed
# value, so that the curve turns from the observed trend (-0.07 s a year in
# 2025) to the long-term one (+0.09 s a year in 2035) without leaving the
# observed level by more than a few tenths of a second before 2030.
LONG_TERM_FROM = 2035.0


def long_term(y):
    """The authors' long-term form after the spline, seconds, and its slope,
    seconds per year (the offset joins it to the published spline at 2022)."""
    u = (y - 1825.0) / 100.0
    w = 0.4487989505128276
    value = (31.4115 * u * u + 284.8435805251424 * math.cos(w * (u + 0.75))
             - 150.3150351029286)
    slope = (2.0 * 31.4115 * u - 284.8435805251424 * w * math.sin(w * (u + 0.75))) / 100.0
    return value, slope


def clamped_slopes(xs, ys, first_slope, last_slope):
    """The slopes at the knots of the C2 cubic spline through (xs, ys) with
    the given end slopes (the tridiagonal system, Thomas's algorithm)."""
    n = len(xs)
    h = [xs[i + 1] - xs[i] for i in range(n - 1)]
    lower, diag, upper, rhs = [0.0] * n, [1.0] * n, [0.0] * n, [0.0] * n
    rhs[0], rhs[-1] = first_slope, last_slope
    for i in range(1, n - 1):
        lower[i] = 1.0 / h[i - 1]
        diag[i] = 2.0 / h[i - 1] + 2.0 / h[i]
        upper[i] = 1.0 / h[i]
        rhs[i] = 3.0 * ((ys[i] - ys[i - 1]) / h[i - 1] ** 2 + (ys[i + 1] - ys[i]) / h[i] ** 2)
    for i in range(1, n):
        f = lower[i] / diag[i - 1]
        diag[i] -= f * upper[i - 1]
        rhs[i] -= f * rhs[i - 1]
    m = [0.0] * n
    m[-1] = rhs[-1] / diag[-1]
    for i in range(n - 2, -1, -1):
        m[i] = (rhs[i] - upper[i] * m[i + 1]) / diag[i]
    return m


def main():
    y0, y1, a0, a1, a2, a3 = LAST_PUBLISHED
    end_value = a0 + a1 + a2 + a3
    end_slope = (a1 + 2.0 * a2 + 3.0 * a3) / (y1 - y0)
    join_value, join_slope = long_term(LONG_TERM_FROM)
    xs = [y1] + [y for y, _ in OBSERVED] + [LONG_TERM_FROM]
    ys = [end_value] + [v for _, v in OBSERVED] + [join_value]
    m = clamped_slopes(xs, ys, end_slope, join_slope)
    for i in range(len(xs) - 1):
        h = xs[i + 1] - xs[i]
        c1, c2 = m[i] * h, m[i + 1] * h
        c = (ys[i], c1, 3.0 * (ys[i + 1] - ys[i]) - 2.0 * c1 - c2,
             2.0 * (ys[i] - ys[i + 1]) + c1 + c2)
        print("    {%.1f, %.1f, %s}," % (xs[i], xs[i + 1], ", ".join(repr(v) for v in c)))


if __name__ == "__main__":
    main()
