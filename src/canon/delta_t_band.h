// The modern model's uncertainty from Delta T for a record: the magnitudes
// at greatest eclipse over nine values of Delta T evenly across its
// one-sigma band, each with its own minimisation of the separation, and the
// types seen across the band.
//
// The nine minimisations see the Sun and the Moon at the same dynamical
// times, shifted by at most one sigma, so each is first made with the Moon
// from one Chebyshev fit over the stretch (series_separation,
// apparent_moon_series.h), at a third of the cost; only the samples that can
// decide the band's least or greatest magnitude or whose type the reaches
// below leave open are then minimised with the Moon evaluated directly, as
// the band defines them (two or three of the nine, mostly the ends). The
// band comes out bit for bit as from nine direct minimisations.
#pragma once

#include "canon/bound_delta_t_band.h"
#include "canon/daylight_scan.h"
#include "canon/eclipse_record.h"
#include "ephem/apparent_moon_series.h"
#include "local/circumstances.h"

// Delta T is sampled at this many values evenly across its one-sigma band,
// both ends included.
inline constexpr int delta_t_band_samples = 9;

// How far a sample minimised with the Moon from the series can lie from
// the direct one (band_magnitude_reach, band_margin_reach_arcmin) and how
// far the band reaches beyond the stretch (delta_t_band_reach_days) are
// bound_delta_t_band.h's, with their measured figures.

// The shift of Delta T for sample i (0 to delta_t_band_samples - 1) of the
// band of sigma_s seconds, days: from -sigma to +sigma.
double band_shift_days(double sigma_s, int i);

// One value of Delta T in the band as its minimisation leaves it: the
// magnitude at the least separation (the model's, InstantCircumstances;
// negative: no eclipse), the type there and the two quantities that decide
// it, arcminutes.
struct BandSample {
    double magnitude;
    EclipseType type;
    double central_margin_arcmin;  // > 0: partial
    double radius_excess_arcmin;   // Moon (internal contacts) less Sun:
                                   // > 0 total, else annular
};

// The sample of circumstances c at the minimum found: their magnitude, type,
// central margin and difference of the radii.
BandSample band_sample_of(const InstantCircumstances& c);

// The band's start in a record: sigma_s, Delta T's standard error
// (seconds), and the record's own magnitude and type, which the band holds
// (a magnitude below 0 counting as 0 with no type).
void begin_band(EclipseRecord& record, double sigma_s);
// A sample of the band added to the record begun so: its magnitude (no
// eclipse counting as 0) to the least and greatest, its type to those seen
// where it has an eclipse.
void add_band_sample(EclipseRecord& record, const BandSample& sample);

// The sample for Delta T moved by shift_days over the stretch as the scan
// found it, moved with the site's daylight: minimised with the Moon
// evaluated directly (the band's definition), or with the Moon from the
// series (made over the stretch widened by at least |shift_days|) and the
// magnitude and type then evaluated with it at the minimum found.
BandSample direct_band_sample(const Evaluation& e, const DaylightInterval& scanned,
                              double shift_days);
BandSample series_band_sample(const Evaluation& e, const ApparentMoonSeries& moon_series,
                              const DaylightInterval& scanned, double shift_days);

// The band's samples with the Moon from one series over the stretch, and
// which of them the direct minimisation must settle: those whose magnitude
// can be the band's least or greatest (the record's own magnitude, at
// least 0, among them) and those whose type the reaches leave open. The
// others' direct magnitudes lie strictly between the band's least and
// greatest, and their types are the series' (none for a magnitude below 0).
struct BandSurvey {
    BandSample rough[delta_t_band_samples];
    bool needs_direct[delta_t_band_samples];
};
BandSurvey survey_band(const Evaluation& e, const DaylightInterval& scanned,
                       double record_magnitude, double sigma_s);

// Adds to the record of the stretch as the scan found it (before
// evaluate_interval narrowed it) Delta T's standard error, the least and
// greatest magnitude at greatest eclipse over the band (no eclipse counting
// as 0) and the types seen across it. e is the evaluation of the record.
void add_delta_t_band(const Evaluation& e, const DaylightInterval& scanned,
                      EclipseRecord& record);
