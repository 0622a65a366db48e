// umbrant: a canon of the local circumstances of solar eclipses.
#include <fcntl.h>

#include <csignal>
#include <cstdio>

#include "app/canon_run.h"

namespace {

// A program started with standard input, output or error closed would get
// that descriptor back for the report, and the console text would be written
// into the report. Park any closed one on /dev/null first.
void occupy_closed_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1) {
            (void)open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        }
    }
}

}  // namespace

int main() {
    occupy_closed_standard_descriptors();
    // Under a file size limit (ulimit -f) a write beyond it fails with EFBIG,
    // which the report's commit reports like any failed write, instead of
    // ending the program with nothing said. No other signal is touched: one
    // that the program was started with ignored (nohup) stays ignored.
    std::signal(SIGXFSZ, SIG_IGN);
    return run_canon(stdin, stdout, stderr);
}
