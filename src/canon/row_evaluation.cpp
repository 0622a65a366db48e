// The eclipse of one daylight stretch evaluated into one record: greatest,
// begin, end, central phase and the Delta T band.
#include "canon/row_evaluation.h"

#include <algorithm>
#include <cmath>

#include "canon/canon_settings.h"
#include "ephem/numeric.h"
#include "local/refraction.h"
#include "local/solvers.h"
#include "time/time_units.h"

namespace {

// The standard atmosphere of the report's apparent altitudes.
constexpr double standard_pressure_mbar = 1013.0;
constexpr double standard_temperature_celsius = 10.0;
// A walk that would need more separations than this to cross a stretch
// leaves it to the minimiser (some 22 separations): the walk gives up as
// soon as its last step, repeated for the steps left, would fall short.
constexpr int max_walk_steps = 12;

// The Sun's apparent altitude, degrees, from the latest circumstances.
double apparent_sun_altitude(const InstantCircumstances& c) {
    const double altitude = c.sun_horizontal.altitude;
    return altitude + refraction_deg(altitude, standard_pressure_mbar,
                                 standard_temperature_celsius);
}

// The instant just evaluated by circumstances_at, with its magnitude.
EclipseInstant instant_record(const Evaluation& e, double offset_days, double magnitude) {
    const InstantCircumstances& c = e.last;
    EclipseInstant at{};
    at.jd_ut = e.epoch.jde + offset_days - e.epoch.delta_t_days;
    at.magnitude = magnitude;
    at.sun_altitude_deg = apparent_sun_altitude(c);
    // The horizontal frame counts azimuth from the south toward the west.
    at.sun_azimuth_deg = normalize_degrees(c.sun_horizontal.azimuth + 180.0, 360.0);
    at.position_angle_deg = c.position_angle_deg;
    at.true_position_angle_deg = true_position_angle(c.sun_horizontal, c.moon_horizontal);
    at.north_position_angle_deg = north_position_angle(c.sun_equatorial, c.moon_equatorial);
    at.separation_arcsec = c.separation_deg * arcsec_per_degree;
    at.sun_radius_arcsec = c.sun_semidiameter_arcmin * arcsec_per_arcmin;
    at.moon_radius_arcsec = c.moon_semidiameter_arcmin * arcsec_per_arcmin;
    return at;
}

double central_margin(Evaluation& e, double offset_days) {
    circumstances_at(e, offset_days);
    return central_margin_of(e);
}

// The central phase around the maximum: its second and third contacts, or
// the ends of the stretch where the horizon or the window cuts it.
void find_central_phase(Evaluation& e, const DaylightInterval& interval,
                        EclipseRecord& record) {
    int evaluation_count = 0;
    const auto margin = [&e](double t) { return central_margin(e, t); };
    double c2 = interval.start;
    record.c2_kind = record.begin_kind;
    if (margin(interval.start) > 0.0) {
        c2 = find_root(interval.start, interval.maximum, margin, solver_tolerance_days,
                       evaluation_count);
        record.c2_kind = LimitKind::contact;
    }
    double c3 = interval.end;
    record.c3_kind = record.end_kind;
    if (margin(interval.end) > 0.0) {
        c3 = find_root(interval.maximum, interval.end, margin, solver_tolerance_days,
                       evaluation_count);
        record.c3_kind = LimitKind::contact;
    }
    record.central = true;
    // At C2 and C3 the magnitude of the central phase they bound: the ratio
    // of the Moon's radius of the central phase to the Sun's, as the
    // model's magnitude gives it within that phase (and at greatest
    // eclipse), whichever side of the contact the root finder's instant
    // fell on. Just outside, the model's magnitude is that of a partial
    // phase, near 1 for a total eclipse, and C2 and C3 would differ from
    // each other and from the maximum by that chance.
    const auto central_magnitude = [&e] {
        return e.last.moon_umbral_semidiameter_arcmin / e.last.sun_semidiameter_arcmin;
    };
    circumstances_at(e, c2);
    record.c2 = instant_record(e, c2, central_magnitude());
    circumstances_at(e, c3);
    record.c3 = instant_record(e, c3, central_magnitude());
    record.central_duration_s = (c3 - c2) * seconds_per_day;
}

// The modern model's greatest eclipse where the horizon cuts the stretch
// at its least separation: the minimiser stops within its tolerance of the
// sunrise or sunset, where the magnitude is still a little less than at the
// horizon itself. The maximum moves to the sunrise or sunset when the
// magnitude there is greater, so that the magnitude at greatest eclipse is
// never below the begin or end magnitude.
void greatest_at_horizon(Evaluation& e, DaylightInterval& interval) {
    circumstances_at(e, interval.maximum);
    double greatest = e.last.magnitude;
    if (interval.starts_at_sunrise) {
        circumstances_at(e, interval.start);
        if (e.last.magnitude > greatest) {
            interval.maximum = interval.start;
            greatest = e.last.magnitude;
        }
    }
    if (interval.ends_at_sunset) {
        circumstances_at(e, interval.end);
        if (e.last.magnitude > greatest) interval.maximum = interval.end;
    }
}

}  // namespace

double central_margin_of(const InstantCircumstances& c) {
    return arcmin_per_degree * c.separation_deg -
           std::fabs(c.sun_semidiameter_arcmin - c.moon_umbral_semidiameter_arcmin);
}

double central_margin_of(const Evaluation& e) { return central_margin_of(e.last); }

double umbral_radius_excess_arcmin(const InstantCircumstances& c) {
    return c.moon_umbral_semidiameter_arcmin - c.sun_semidiameter_arcmin;
}

double umbral_radius_excess_arcmin(const Evaluation& e) {
    return umbral_radius_excess_arcmin(e.last);
}

EclipseType type_at(const InstantCircumstances& c) {
    if (central_margin_of(c) > 0.0) return EclipseType::partial;
    return c.moon_umbral_semidiameter_arcmin > c.sun_semidiameter_arcmin
               ? EclipseType::total
               : EclipseType::annular;
}

EclipseType type_at(const Evaluation& e) { return type_at(e.last); }

bool discs_stay_apart(Evaluation& e, const DaylightInterval& interval) {
    double t = interval.start;
    for (int step = 1; step <= max_walk_steps; ++step) {
        const double s = separation_function(e, t);
        if (!(s > disjoint_separation_deg)) return false;
        const double covered = (s - disjoint_separation_deg) / max_separation_rate_deg_per_day;
        t = t + covered;
        if (t > interval.end) return true;
        if (interval.end - t > covered * (max_walk_steps - step)) return false;
    }
    return false;
}

std::optional<EclipseRecord> evaluate_interval(Evaluation& e, DaylightInterval& interval,
                                               double least_phase, std::int32_t lunation) {
    // No least phase below 0 is accepted, so a stretch where the discs never
    // meet gives no row, and its minimisation is not needed.
    if (discs_stay_apart(e, interval)) return std::nullopt;

    int evaluation_count = 0;
    const auto separation = [&e](double t) { return separation_function(e, t); };
    const auto phase_at = [&e](double t) { return circumstances_at(e, t); };
    const InstantCircumstances& c = e.last;

    // The least separation of the centres seen from the observer marks the
    // local greatest eclipse within the stretch.
    interval.maximum = find_minimum(interval.start, interval.bracket_end, separation,
                                    solver_tolerance_days, evaluation_count);
    // After a sunset in the window's last step the least separation in
    // daylight is at the sunset when the minimiser's lies beyond it (the
    // separation falls toward its one minimum and rises after it).
    if (interval.maximum > interval.end) interval.maximum = interval.end;
    if (e.model == EphemerisModel::modern) greatest_at_horizon(e, interval);
    circumstances_at(e, interval.maximum);
    const double magnitude = c.magnitude;
    if (!(magnitude >= least_phase)) return std::nullopt;

    // Every later evaluation overwrites e.last: take the maximum's values now.
    EclipseRecord record{};
    record.maximum = instant_record(e, interval.maximum, magnitude);
    record.obscuration = c.covered_fraction;
    record.type = type_at(e);

    // Where the discs are still apart at an end of the stretch, the eclipse
    // begins or ends at a contact inside it; otherwise sunrise, sunset or the
    // window's edge cuts it.
    record.begin_kind = interval.starts_at_sunrise ? LimitKind::sunrise : LimitKind::window;
    record.end_kind = interval.ends_at_sunset ? LimitKind::sunset : LimitKind::window;
    if (circumstances_at(e, interval.start) < 0.0) {
        interval.start = find_root(interval.start, interval.maximum, phase_at,
                                   solver_tolerance_days, evaluation_count);
        record.begin_kind = LimitKind::contact;
    }
    if (circumstances_at(e, interval.end) < 0.0) {
        // The last contact lies before the end, and so before the bracket's
        // end: the one root between the maximum and either.
        interval.end = find_root(interval.maximum, interval.bracket_end, phase_at,
                                 solver_tolerance_days, evaluation_count);
        record.end_kind = LimitKind::contact;
    }

    // At a contact found by the root finder the magnitude is zero only to
    // within the tolerance and may come out a hair below it.
    circumstances_at(e, interval.start);
    record.begin = instant_record(e, interval.start, std::max(0.0, c.magnitude));
    circumstances_at(e, interval.end);
    record.end = instant_record(e, interval.end, std::max(0.0, c.magnitude));

    record.lunation = lunation;
    record.delta_t_days = e.epoch.delta_t_days;
    record.delta_t_s = e.epoch.delta_t_days * seconds_per_day;

    if (record.type != EclipseType::partial) find_central_phase(e, interval, record);
    return record;
}
