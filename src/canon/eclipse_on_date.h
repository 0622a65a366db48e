// The solar eclipse of a given date (--date): the lunation whose candidate
// has its greatest eclipse for the Earth as a whole on that UT date.
#pragma once

#include <cstdint>
#include <optional>

#include "ephem/ephemeris_model.h"
#include "local/circumstances.h"
#include "time/civil_instant.h"

// The UT date and time (to the second, civil_instant) of a candidate's
// greatest eclipse for the Earth as a whole: its epoch less its Delta T.
CivilInstant greatest_eclipse_ut(const CandidateEpoch& epoch);

// The UT date and time (to the second, civil_instant) of the greatest
// eclipse for the Earth as a whole of lunation k's candidate in the model
// (its time of greatest eclipse less the model's Delta T there), or nothing
// when the new moon cannot bring a solar eclipse (find_eclipse_candidate).
std::optional<CivilInstant> candidate_greatest_ut(std::int32_t k, EphemerisModel model);

// The lunation whose candidate_greatest_ut falls on year-month-day (the
// canon's calendar: Julian before 1582 October 15; a date is_civil_date
// takes, years -1000 to 4000), or nothing when no candidate does. Looks at
// the lunations within lunations_around_guess of the one the date's year
// and month suggest: the guess counts 12.3685 lunations a year from 1900,
// whose year is longer than the Gregorian one by 0.0072 days (15 days by
// 4000, and 10 more days across the calendar's reform), and a candidate's
// greatest eclipse falls anywhere in its month: the nearest candidate is up
// to 1 lunation from the guess (the test walks every candidate of the
// canon's years in both models through this lookup).
std::optional<std::int32_t> lunation_on_date(std::int32_t year, std::int32_t month,
                                             std::int32_t day, EphemerisModel model);
inline constexpr std::int32_t lunations_around_guess = 2;
