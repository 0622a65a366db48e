// The Delta T band of a record: nine minimisations, most of them with the
// Moon from one fit over the stretch.
#include "canon/delta_t_band.h"

#include <algorithm>
#include <cmath>

#include "canon/canon_settings.h"
#include "canon/row_evaluation.h"
#include "local/solvers.h"
#include "time/delta_t_smh2016.h"
#include "time/time_units.h"

namespace {

// The evaluation with Delta T moved: a larger Delta T turns the Earth less
// by a given dynamical time, so the site's sunrise and sunset, and its
// stretch of daylight, come later in dynamical time by the difference. The
// instants kept for one Delta T never match another's.
Evaluation shifted_by(const Evaluation& e, double shift_days) {
    Evaluation shifted = e;
    shifted.epoch.delta_t_days = e.epoch.delta_t_days + shift_days;
    return shifted;
}

// Whether the series' sample leaves the direct sample's contribution to the
// types open: no eclipse, or one whose type the reaches cannot change.
bool type_is_settled(const BandSample& s) {
    if (s.magnitude < -band_magnitude_reach) return true;  // no eclipse either way
    if (!(s.magnitude > band_magnitude_reach)) return false;
    if (s.central_margin_arcmin > band_margin_reach_arcmin) return true;  // partial
    return s.central_margin_arcmin < -band_margin_reach_arcmin &&
           std::fabs(s.radius_excess_arcmin) > band_margin_reach_arcmin;
}

}  // namespace

BandSample band_sample_of(const InstantCircumstances& c) {
    BandSample s{};
    s.magnitude = c.magnitude;
    s.type = type_at(c);
    s.central_margin_arcmin = central_margin_of(c);
    s.radius_excess_arcmin = umbral_radius_excess_arcmin(c);
    return s;
}

void begin_band(EclipseRecord& record, double sigma_s) {
    record.has_uncertainty = true;
    record.delta_t_sigma_s = sigma_s;
    record.magnitude_low = record.maximum.magnitude;
    record.magnitude_high = record.maximum.magnitude;
    // The band holds the record's own Delta T, and its type with it.
    record.types_within_sigma =
        record.maximum.magnitude > 0.0 ? type_bit(record.type) : 0;
}

void add_band_sample(EclipseRecord& record, const BandSample& sample) {
    // No eclipse at all counts as magnitude 0.
    const double magnitude = std::max(0.0, sample.magnitude);
    record.magnitude_low = std::min(record.magnitude_low, magnitude);
    record.magnitude_high = std::max(record.magnitude_high, magnitude);
    if (magnitude > 0.0) record.types_within_sigma |= type_bit(sample.type);
}

double band_shift_days(double sigma_s, int i) {
    const double step = -1.0 + 2.0 * i / (delta_t_band_samples - 1);
    return step * sigma_s / seconds_per_day;
}

BandSample direct_band_sample(const Evaluation& e, const DaylightInterval& scanned,
                              double shift_days) {
    Evaluation shifted = shifted_by(e, shift_days);
    int evaluation_count = 0;
    const double x = find_minimum(
        scanned.start + shift_days, scanned.end + shift_days,
        [&shifted](double t) { return separation_function(shifted, t); },
        solver_tolerance_days, evaluation_count);
    circumstances_at(shifted, x);
    return band_sample_of(shifted.last);
}

BandSample series_band_sample(const Evaluation& e, const ApparentMoonSeries& moon_series,
                              const DaylightInterval& scanned, double shift_days) {
    Evaluation shifted = shifted_by(e, shift_days);
    int evaluation_count = 0;
    const double x = find_minimum(
        scanned.start + shift_days, scanned.end + shift_days,
        [&](double t) { return series_separation(shifted, moon_series, t); },
        solver_tolerance_days, evaluation_count);
    series_circumstances(shifted, moon_series, x);
    return band_sample_of(shifted.last);
}

BandSurvey survey_band(const Evaluation& e, const DaylightInterval& scanned,
                       double record_magnitude, double sigma_s) {
    BandSurvey survey{};
    // The candidate's own series holds every shifted instant: its window
    // reaches delta_t_band_reach_days beyond the farthest offset scanned.
    Evaluation with_moon = e;
    const ApparentMoonSeries& moon_series = candidate_moon_series(with_moon);
    for (int i = 0; i < delta_t_band_samples; ++i) {
        survey.rough[i] = series_band_sample(e, moon_series, scanned, band_shift_days(sigma_s, i));
    }

    // Each direct magnitude max(0, m) lies within the reach of the
    // series' one. The least of them is at most least_upper, so a sample
    // whose magnitude lies above it for certain is not the least; likewise
    // for the greatest.
    const auto lower = [](const BandSample& s) { return std::max(0.0, s.magnitude - band_magnitude_reach); };
    const auto upper = [](const BandSample& s) { return std::max(0.0, s.magnitude + band_magnitude_reach); };
    double least_upper = record_magnitude;
    double greatest_lower = record_magnitude;
    for (const BandSample& s : survey.rough) {
        least_upper = std::min(least_upper, upper(s));
        greatest_lower = std::max(greatest_lower, lower(s));
    }
    for (int i = 0; i < delta_t_band_samples; ++i) {
        const BandSample& s = survey.rough[i];
        survey.needs_direct[i] =
            !(lower(s) > least_upper && upper(s) < greatest_lower && type_is_settled(s));
    }
    return survey;
}

void add_delta_t_band(const Evaluation& e, const DaylightInterval& scanned,
                      EclipseRecord& record) {
    const double sigma_s = delta_t_smh2016_sigma_seconds(e.epoch.jde);
    begin_band(record, sigma_s);
    const BandSurvey survey = survey_band(e, scanned, record.maximum.magnitude, sigma_s);
    for (int i = 0; i < delta_t_band_samples; ++i) {
        if (!survey.needs_direct[i]) {
            const BandSample& s = survey.rough[i];
            if (s.magnitude > 0.0) record.types_within_sigma |= type_bit(s.type);
            continue;
        }
        add_band_sample(record, direct_band_sample(e, scanned, band_shift_days(sigma_s, i)));
    }
}
