// The lunation of an eclipse given by its date.
#include "canon/eclipse_on_date.h"

#include <cmath>

#include "canon/lunation_range.h"
#include "eclipse/eclipse_candidate.h"

namespace {

// Months per year and the middle of a month, for the guess.
constexpr double months_per_year = 12.0;
constexpr double half_month = 0.5;

}  // namespace

CivilInstant greatest_eclipse_ut(const CandidateEpoch& epoch) {
    return civil_instant(epoch.jde - epoch.delta_t_days);
}

std::optional<CivilInstant> candidate_greatest_ut(std::int32_t k, EphemerisModel model) {
    EclipseCandidate candidate{};
    if (!find_eclipse_candidate(k, candidate)) return std::nullopt;
    // The epoch as the run's start_candidate sets it (begin_scan begins with it).
    Evaluation e{};
    e.model = model;
    begin_epoch(e, candidate.greatest_time);
    return greatest_eclipse_ut(e.epoch);
}

std::optional<std::int32_t> lunation_on_date(std::int32_t year, std::int32_t month,
                                             std::int32_t day, EphemerisModel model) {
    const auto guess = static_cast<std::int32_t>(
        std::round(lunation_for_year(year + (month - half_month) / months_per_year)));
    for (std::int32_t k = guess - lunations_around_guess; k <= guess + lunations_around_guess;
         ++k) {
        const std::optional<CivilInstant> greatest = candidate_greatest_ut(k, model);
        if (greatest && greatest->year == year && greatest->month == month &&
            greatest->day == day) {
            return k;
        }
    }
    return std::nullopt;
}
