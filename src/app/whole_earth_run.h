// The runs about the eclipse as a whole, for no site: --format besselian,
// besselian-json (the Besselian elements) and eclipses, eclipses-csv,
// eclipses-json (the global circumstances, one line per eclipse), over the
// years of --from/--to or for the one eclipse of --date or --lunation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/output_format.h"

// Whether the format is one of the eclipse as a whole.
bool whole_earth_format(OutputFormat format);

// The first option given (by its name as the user reads it, "--lat") that a
// run about the eclipse as a whole does not take, as one error line, or ""
// when they agree: --lat, --lon, --elevation, --min-phase, --tz,
// --utc-offset, --name, --sites, --grid, --shard and --model traditional
// are refused, --from or --date or --lunation is required.
std::string whole_earth_conflict(const std::vector<std::string>& given_names,
                                 const CommandLineOptions& options);

// The output text of the run, or nothing with `error` set to one line (no
// eclipse on --date, none at --lunation).
std::optional<std::string> whole_earth_text(const CommandLineOptions& options,
                                            std::string& error);
