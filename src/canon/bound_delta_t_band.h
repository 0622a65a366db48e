// The bounds of the modern model's Delta T band (delta_t_band.h): how far
// the band reaches beyond the stretch the scan found, and how far a
// minimisation with the Moon from its series can lie from the direct one,
// which lets the band minimise most of its samples with the series and
// leave to the direct minimisation only those that can decide it. Guard
// tests (tests/canon/delta_t_band_test.cpp): every band of whole canons at
// five sites computed by its definition (nine direct minimisations) and
// every sample left to the series computed directly, and the largest
// standard error of Delta T over the canon's candidates.
#pragma once

#include "canon/canon_settings.h"
#include "canon/disc_reach.h"
#include "time/time_units.h"

// The band moves a stretch by up to one sigma of Delta T: at most
// delta_t_sigma_measured_s over the candidates of the canon's lunation
// range (1041.3 s at the last ones, the authors' 2.2 u^2 s, rounded up),
// so the evaluation is prepared for offsets this much beyond the window,
// days, more than twice that.
inline constexpr double delta_t_band_reach_days = 0.03;
inline constexpr double delta_t_sigma_measured_s = 1042.0;
static_assert(delta_t_sigma_measured_s / seconds_per_day < delta_t_band_reach_days / 2.0);

// How far the magnitude that a minimisation with the Moon from the series
// finds can lie from the one the direct minimisation finds. Both stop
// within solver_tolerance_days of the least separation; the magnitude
// changes at most 45 a day (the separation by
// max_separation_rate_deg_per_day over the Sun's least diameter, 0.52
// deg), so where the least separation is sharp the two differ by less than
// 1e-4, and where it is flat the magnitude is stationary there. Measured
// over whole canons at five sites: at most band_magnitude_measured; the
// reach keeps more than a hundredfold margin over that.
inline constexpr double band_magnitude_reach = 1e-5;
inline constexpr double band_magnitude_measured = 3.3e-8;
static_assert(100.0 * band_magnitude_measured < band_magnitude_reach);
// Likewise for the central margin (distance of the centres less the
// difference of the radii) and the difference of the radii, arcminutes: the
// magnitude's reach times the Sun's largest diameter at most, with a
// threefold margin; measured at most band_margin_measured_arcmin.
inline constexpr double band_margin_reach_arcmin = 1e-3;
inline constexpr double band_margin_measured_arcmin = 1.8e-6;
static_assert(3.0 * band_magnitude_reach * 2.0 * max_sun_radius_arcmin <
              band_margin_reach_arcmin);
static_assert(100.0 * band_margin_measured_arcmin < band_margin_reach_arcmin);
