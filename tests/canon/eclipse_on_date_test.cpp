#include "canon/eclipse_on_date.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "canon/canon_settings.h"
#include "canon/lunation_range.h"

namespace {

// Every candidate of the canon's years, in both models, is found again
// from its own date: a lookup that tries too few lunations around its
// guess (the guess drifts by up to a lunation over 5,000 years and across
// the reform of the calendar) loses thousands of them.
TEST(LunationOnDate, FindsEveryCandidateOfTheCanonByItsDate) {
    const LunationRange range = lunation_range(earliest_canon_year, latest_canon_year);
    for (EphemerisModel model : {EphemerisModel::traditional, EphemerisModel::modern}) {
        SCOPED_TRACE(model == EphemerisModel::modern ? "modern" : "traditional");
        int candidates = 0;
        int lost = 0;
        for (std::int32_t k = range.first; k < range.end; ++k) {
            const std::optional<CivilInstant> greatest = candidate_greatest_ut(k, model);
            if (!greatest) continue;
            ++candidates;
            const std::optional<std::int32_t> found =
                lunation_on_date(greatest->year, greatest->month, greatest->day, model);
            if (found != k && ++lost <= 5) {
                ADD_FAILURE() << "lunation " << k << " on " << iso_date(*greatest)
                              << " found as " << (found ? std::to_string(*found) : "none");
            }
        }
        EXPECT_EQ(lost, 0) << "of " << candidates;
    }
}

// Published dates of greatest eclipse (NASA's Five Millennium Canon) and
// days without a solar eclipse.
TEST(LunationOnDate, KnownDates) {
    struct Known {
        const char* name;
        int year, month, day;
        std::optional<std::int32_t> lunation;  // the report's MeeusN
    };
    const Known known[] = {
        {"Munich1999", 1999, 8, 11, 1232},
        {"NorthAmerica2024", 2024, 4, 8, 1537},
        {"Hamburg1133", 1133, 8, 2, -9479},
        {"DayAfter1999", 1999, 8, 12, std::nullopt},
        {"FullMoon2024", 2024, 4, 23, std::nullopt},
    };
    for (const Known& k : known) {
        SCOPED_TRACE(k.name);
        for (EphemerisModel model : {EphemerisModel::traditional, EphemerisModel::modern}) {
            EXPECT_EQ(lunation_on_date(k.year, k.month, k.day, model), k.lunation);
        }
    }
}

}  // namespace
