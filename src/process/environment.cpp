// The run's settings from the environment: UMBRANT_JOBS, UMBRANT_MODEL and
// the hardware's thread count.
#include "process/environment.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "process/shown_text.h"

// Works out a run's settings from the environment, with a fallback where a variable is unset.
// thread_count prefers its argument, then UMBRANT_JOBS through parse_job_count, and caps either at
// hardware_threads. model_from_environment and file_creation_time each read one variable of their
// own. A refused value gives one line on err, escaped by shown_text, and an empty optional; a
// variable set to empty text counts as set and is refused.
unsigned hardware_threads() {
    // The processors the process may run on (taskset, a container's cpuset),
    // where the system says; else all the machine's.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    }
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : n;
}

std::optional<unsigned> parse_job_count(const std::string& text) {
    // Four characters are enough for max_job_count and keep the sum below at 9999 or less, so it
    // cannot overflow. Leading zeros count: "0008" gives 8, "00008" is refused.
    if (text.empty() || text.size() > 4) return std::nullopt;
    unsigned value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(ch - '0');
    }
    if (value == 0 || value > max_job_count) return std::nullopt;
    return value;
}

std::optional<unsigned> thread_count(std::optional<int> jobs, std::FILE* err) {
    // A count of zero or less is treated like none given and falls through to the environment.
    if (jobs && *jobs > 0) return std::min(static_cast<unsigned>(*jobs), hardware_threads());
    const char* text = std::getenv("UMBRANT_JOBS");
    if (text == nullptr) return hardware_threads();
    std::optional<unsigned> count = parse_job_count(text);
    if (count) {
        // "64" on 8 processors gives 8, without a message.
        count = std::min(*count, hardware_threads());
    } else {
        std::fprintf(err,
                     "umbrant: UMBRANT_JOBS must be a whole number of threads "
                     "from 1 to %u, not \"%s\"\n",
                     max_job_count, shown_text(text).c_str());
    }
    return count;
}

std::optional<EphemerisModel> model_from_environment(std::FILE* err) {
    const char* text = std::getenv("UMBRANT_MODEL");
    // The comparison is exact, so "Traditional" or a trailing space is refused.
    if (text == nullptr || std::strcmp(text, "traditional") == 0) {
        return EphemerisModel::traditional;
    }
    if (std::strcmp(text, "modern") == 0) return EphemerisModel::modern;
    std::fprintf(err, "umbrant: UMBRANT_MODEL must be traditional or modern, not \"%s\"\n",
                 shown_text(text).c_str());
    return std::nullopt;
}

std::optional<std::int64_t> file_creation_time(std::FILE* err) {
    const char* text = std::getenv("SOURCE_DATE_EPOCH");
    if (text == nullptr) return static_cast<std::int64_t>(std::time(nullptr));
    const char* const end = text + std::strlen(text);
    std::int64_t seconds = -1;
    // from_chars stops at the first character that does not fit, so "12x" leaves read.ptr short of
    // end, and a number too large for 64 bits sets read.ec. It also accepts a minus sign: "-0"
    // would pass as 0 but for the digit test that follows.
    const std::from_chars_result read = std::from_chars(text, end, seconds);
    // Decimal digits only: no sign, no space, nothing after them.
    const bool digits = text != end && *text >= '0' && *text <= '9';
    if (!digits || read.ec != std::errc{} || read.ptr != end || seconds < 0 ||
        seconds > latest_source_date_epoch) {
        std::fprintf(err,
                     "umbrant: SOURCE_DATE_EPOCH must be a whole number of seconds since "
                     "1970 from 0 to %lld, not \"%s\"\n",
                     static_cast<long long>(latest_source_date_epoch), shown_text(text).c_str());
        return std::nullopt;
    }
    return seconds;
}
