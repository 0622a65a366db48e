// What the program tests of the commit share: canons of known sizes, the
// dialogue's first words, and a launch with the interposed library of
// commit_interpose.cpp.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include "app/option_program.h"

namespace commit_program {

using namespace option_program;

// Eclipses of 1900 to 1999 on the equator: a report of some 4 kB, in the
// dialogue's model, so that the dialogue's answers below give the same one.
inline const Arguments one_century = {"--from", "1900", "--to", "1999", "--lat", "0", "--lon",
                                      "0", "--model", "traditional", "-q"};
inline const std::string one_century_answers = "1900\n1999\n0\n0\n0\n";
// Eclipses of 1000 to 1999 on the equator, in the same model: a report of
// some 38 kB.
inline const Arguments thousand_years = {"--from", "1000", "--to", "1999", "--lat", "0", "--lon",
                                         "0", "-q", "--model", "traditional"};
inline const std::string thousand_years_answers = "1000\n1999\n0\n0\n0\n";

inline const std::string earlier_report = "an earlier report\n";

// What the dialogue says before its first question.
inline const std::string banner =
    "Local circumstances of solar eclipses.\nBased on J.Meeus formulae.\nv 1.1.\n\n";

inline bool running_as_root() { return geteuid() == 0; }

// The permission bits of a file (its set-id and sticky bits too); 0 when
// there is none.
inline mode_t mode_of(const std::filesystem::path& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The test's umask, which the program it starts inherits.
inline mode_t current_umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// A launch with commit_interpose.cpp's library before the C library, set
// as `settings` ask (UMBRANT_TEST_NO_TMPFILE and the others). A sanitized
// program is told that its runtime need not come first.
inline Launch interposed(const std::map<std::string, std::string>& settings) {
    Launch launch;
    launch.environment = settings;
    launch.environment["LD_PRELOAD"] = UMBRANT_COMMIT_INTERPOSE;
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    launch.environment["ASAN_OPTIONS"] =
        std::string(sanitizer != nullptr ? sanitizer : "") + ":verify_asan_link_order=0";
    return launch;
}

}  // namespace commit_program
