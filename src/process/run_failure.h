// How a run that cannot write its output ends, for both front ends: one
// line on standard error with the system's reason, status 1; and the guard
// of the text composed in memory before it is committed.
#pragma once

#include <cstdio>
#include <new>

// Writes "umbrant: cannot <what> <name>: <reason>\n" to err, the name as
// shown_text shows it, the reason from report_error_text (EIO's when
// error_number is 0); for ENOMEM, out_of_memory_line instead. Returns 1,
// the status of a failed run.
int run_failure(std::FILE* err, const char* what, const char* name, int error_number);

// Runs `compose`, which appends to a text in memory: false when memory ran
// out on the way (the text is then incomplete and must not be committed).
template <typename Compose>
bool composed_in_memory(Compose&& compose) {
    try {
        compose();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
