// The lunations of a command-line run.
#include "app/run_lunations.h"

#include "canon/canon_settings.h"
#include "canon/eclipse_on_date.h"

// A run over years keeps the whole range; a single eclipse becomes a range of one lunation, its
// end being one past it. A lunation is looked at before a date.
std::optional<RunLunations> run_lunations(const CommandLineOptions& options,
                                          std::string& error) {
    const ManySites& many = options.many;
    if (!one_eclipse(many)) {
        return RunLunations{lunation_range(options.first_year, options.last_year),
                            options.first_year};
    }
    if (many.lunation) {
        const std::optional<CivilInstant> greatest =
            candidate_greatest_ut(*many.lunation, options.model);
        if (!greatest) {
            error = "umbrant: lunation " + std::to_string(*many.lunation) +
                    " brings no solar eclipse";
            return std::nullopt;
        }
        return RunLunations{{*many.lunation, *many.lunation + 1}, greatest->year};
    }
    // parse_date's form: [-]YYYY-MM-DD.
    const std::string& date = *many.date;
    // The fields are cut by counting from the end, since the year may carry a minus sign:
    // "-0584-05-28" gives -584, 5 and 28.
    const int year = std::stoi(date.substr(0, date.size() - 6));
    const int month = std::stoi(date.substr(date.size() - 5, 2));
    const int day = std::stoi(date.substr(date.size() - 2, 2));
    const std::optional<std::int32_t> k = lunation_on_date(year, month, day, options.model);
    if (!k) {
        error = "umbrant: no solar eclipse on " + date +
                " (the UT date of greatest eclipse for the Earth as a whole)";
        return std::nullopt;
    }
    return RunLunations{{*k, *k + 1}, year};
}

// Needs a date or a lunation to be set; the date is preferred.
std::int32_t one_eclipse_year(const ManySites& many) {
    if (many.date) return std::stoi(many.date->substr(0, many.date->size() - 6));
    const std::int32_t k = *many.lunation;
    // Only a first guess, as a year holds about 12.37 lunations: 1200 gives 2000 but belongs near
    // 1997. The loops step back or forward to the right year, within the canon's years.
    std::int32_t year = 1900 + k / 12;
    while (year > earliest_canon_year && lunation_for_year(year) > k) --year;
    while (year < latest_canon_year && lunation_for_year(year + 1) <= k) ++year;
    return year;
}
