// What the program tests of the commit share: canons of known sizes and
// the dialogue's first words.
#pragma once

#include <unistd.h>

#include <string>

#include "app/option_program.h"

namespace commit_program {

using namespace option_program;

// Eclipses of 1900 to 1999 on the equator: a report of some 4 kB, in the
// dialogue's model, so that the dialogue's answers below give the same one.
inline const Arguments one_century = {"--from", "1900", "--to", "1999", "--lat", "0", "--lon",
                                      "0", "--model", "traditional", "-q"};
inline const std::string one_century_answers = "1900\n1999\n0\n0\n0\n";
// Eclipses of 1000 to 1999 on the equator: a report of some 38 kB.
inline const Arguments thousand_years = {"--from", "1000", "--to", "1999", "--lat", "0",
                                         "--lon",  "0",    "-q"};
inline const std::string thousand_years_answers = "1000\n1999\n0\n0\n0\n";

inline const std::string earlier_report = "an earlier report\n";

// What the dialogue says before its first question.
inline const std::string banner =
    "Local circumstances of solar eclipses.\nBased on J.Meeus formulae.\nv 1.1.\n\n";

inline bool running_as_root() { return geteuid() == 0; }

}  // namespace commit_program
