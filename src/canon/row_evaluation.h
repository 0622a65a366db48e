// The eclipse as seen in one daylight stretch: greatest eclipse, the
// least-phase test, begin and end, the central phase, and the uncertainty
// from Delta T, as one record at full precision.
#pragma once

#include <cstdint>
#include <optional>

#include "canon/daylight_scan.h"
#include "canon/eclipse_record.h"
#include "local/circumstances.h"

// The two discs together never span more than this in the traditional
// model: the Sun's radius at perihelion (16.27') and the Moon's topocentric
// radius at the closest perigee with the Moon in the zenith (17.11'),
// 33.38' = 0.5563 deg.
inline constexpr double max_radii_sum_deg = 0.5563;
// A stretch whose separation of the centres stays above this everywhere
// cannot give a row whatever the least phase (at least 0): 0.06 deg of
// margin above the largest sum of the radii.
inline constexpr double disjoint_separation_deg = 0.62;
// How fast the topocentric separation can change, degrees per day: the
// Moon's geocentric motion relative to the Sun (at most 15.4 deg/day) plus
// the turning of its parallactic displacement (at most 1.03 deg at 2 pi per
// day, 6.5 deg/day), with a margin; the largest change met in the canon is
// 16.5 deg/day.
inline constexpr double max_separation_rate_deg_per_day = 23.4;

// True when a walk over [interval.start, interval.end] proves that the
// separation of the centres stays above disjoint_separation_deg: each
// separation s computed covers the next (s - limit) / rate days. False when
// the walk meets a smaller separation or would take too many steps (the
// stretch is then minimised as usual). Uses e as separation_function does.
bool discs_stay_apart(Evaluation& e, const DaylightInterval& interval);

// The record of one stretch, or nothing when the phase at the local
// maximum stays below least_phase (at least 0). Sets interval.maximum and
// may narrow interval.start and interval.end to the contacts. e.epoch must
// be the candidate's (as scan_daylight_window leaves it).
std::optional<EclipseRecord> evaluate_interval(Evaluation& e, DaylightInterval& interval,
                                               double least_phase, std::int32_t lunation);

// The modern model's uncertainty from Delta T for a record of the stretch
// as the scan found it (before evaluate_interval narrowed it): Delta T's
// standard error, and the least and greatest magnitude at greatest eclipse
// over Delta T within one sigma, each of nine values of Delta T across the
// band with its own minimisation, and the types seen across it.
void add_delta_t_band(const Evaluation& e, const DaylightInterval& scanned,
                      EclipseRecord& record);
