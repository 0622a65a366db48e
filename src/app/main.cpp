// umbrant: a canon of the local circumstances of solar eclipses.
#include <fcntl.h>

#include <csignal>
#include <cstdio>

#include "app/canon_run.h"
#include "app/command_line.h"
#include "app/option_run.h"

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

int main(int argc, char** argv) {
    occupy_closed_standard_descriptors();
    // Under a file size limit (ulimit -f) a write beyond it fails with EFBIG,
    // which the report's commit reports like any failed write, instead of
    // ending the program with nothing said. No other signal is touched: one
    // that the program was started with ignored (nohup) stays ignored.
    std::signal(SIGXFSZ, SIG_IGN);
    const ParsedCommandLine command = parse_command_line(argc, argv);
    switch (command.action) {
        case CommandLineAction::dialogue:
            return run_canon(stdin, stdout, stderr);
        case CommandLineAction::help:
            std::fputs(help_text().c_str(), stdout);
            return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
        case CommandLineAction::version:
            std::fputs(version_text().c_str(), stdout);
            return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
        case CommandLineAction::error:
            std::fprintf(stderr, "%s\n", command.error.c_str());
            std::fputs(usage_line(), stderr);
            return 2;
        case CommandLineAction::run:
            break;
    }
    return run_from_options(command.options, stdout, stderr);
}
