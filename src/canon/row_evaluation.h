// The eclipse as seen in one daylight stretch: greatest eclipse, the
// least-phase test, begin and end and the central phase, as one record at
// full precision; the uncertainty from Delta T is delta_t_band.h's.
#pragma once

#include <cstdint>
#include <optional>

#include "canon/bound_disjoint_stretches.h"
#include "canon/daylight_scan.h"
#include "canon/eclipse_record.h"
#include "local/circumstances.h"

// True when a walk over [interval.start, interval.end] proves that the
// separation of the centres stays above disjoint_separation_deg
// (bound_disjoint_stretches.h): each separation s computed covers the next
// (s - disjoint_separation_deg) / max_separation_rate_deg_per_day days.
// False when the walk meets a smaller separation or would take too many
// steps (the stretch is then minimised as usual). Uses e as
// separation_function does.
bool discs_stay_apart(Evaluation& e, const DaylightInterval& interval);

// The record of one stretch, or nothing when the phase at the local
// maximum stays below least_phase (at least 0). Sets interval.maximum and
// may narrow interval.start and interval.end to the contacts. e.epoch must
// be the candidate's (as scan_daylight_window leaves it).
std::optional<EclipseRecord> evaluate_interval(Evaluation& e, DaylightInterval& interval,
                                               double least_phase, std::int32_t lunation);

// For the latest circumstances of e (its last full evaluation), arcminutes:
// the distance of the centres less the difference of the radii, the Moon's
// of the internal contacts (negative while one disc lies wholly inside the
// other); and that Moon's radius less the Sun's.
double central_margin_of(const Evaluation& e);
double umbral_radius_excess_arcmin(const Evaluation& e);
// The same for circumstances c (their separation and radii).
double central_margin_of(const InstantCircumstances& c);
double umbral_radius_excess_arcmin(const InstantCircumstances& c);

// The type for the latest circumstances of e: partial while the central
// margin is positive, else total when the Moon's radius of the internal
// contacts exceeds the Sun's, else annular.
EclipseType type_at(const Evaluation& e);
EclipseType type_at(const InstantCircumstances& c);
