/*
 * Writes the error line of a failed run and returns 1, showing error number 0 as EIO.
 */
#include "app/run_failure.h"

#include <cerrno>

#include "commit/report_plan.h"

int run_failure(std::FILE* err, const char* what, const char* name, int error_number) {
    std::fprintf(err, "umbrant: cannot %s %s: %s\n", what, name,
                 report_error_text(error_number != 0 ? error_number : EIO));
    return 1;
}
