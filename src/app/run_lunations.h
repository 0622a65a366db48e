// The lunations a command-line run walks: those of its years, or the one
// of the eclipse that --date or --lunation names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "canon/lunation_range.h"

// The lunations of the run and the year of its eclipse. For a range of
// years, lunation_range of them and first_year; for --date, the lunation
// whose greatest eclipse for the Earth falls on that UT date
// (lunation_on_date), for --lunation that lunation, and the year of that
// greatest eclipse. Nothing, with `error` one line, when the date or the
// lunation brings no solar eclipse.
struct RunLunations {
    LunationRange range;
    std::int32_t eclipse_year;  // the year of --date's or --lunation's eclipse
};
std::optional<RunLunations> run_lunations(const CommandLineOptions& options,
                                          std::string& error);

// The year of --date (one_eclipse(many) must hold), or for --lunation the
// year in which that lunation's new moon falls by lunation_for_year: the
// years a run over one eclipse has before its eclipse is found.
std::int32_t one_eclipse_year(const ManySites& many);
