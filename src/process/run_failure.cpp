// How a run that cannot write its output ends: one line with the system's
// reason and status 1.
#include "process/run_failure.h"

#include <cerrno>

#include "process/memory_exhausted.h"
#include "process/shown_text.h"
#include "commit/report_plan.h"

int run_failure(std::FILE* err, const char* what, const char* name, int error_number) {
    if (error_number == ENOMEM) {
        std::fputs(out_of_memory_line, err);
        return 1;
    }
    std::fprintf(err, "umbrant: cannot %s %s: %s\n", what, shown_text(name).c_str(),
                 report_error_text(error_number != 0 ? error_number : EIO));
    return 1;
}
