// The one line and status 1 of a run that runs out of memory, on any thread.
#include "process/memory_exhausted.h"

#include <unistd.h>

#include <new>

void memory_exhausted() {
    // One write of a constant: nothing here may allocate.
    (void)!write(STDERR_FILENO, out_of_memory_line, sizeof out_of_memory_line - 1);
    _exit(1);
}

void end_program_when_memory_runs_out() { std::set_new_handler(memory_exhausted); }
