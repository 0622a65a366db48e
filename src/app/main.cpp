// umbrant: a canon of the local circumstances of solar eclipses.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "app/canon_run.h"
#include "app/command_line.h"
#include "process/memory_exhausted.h"
#include "app/option_run.h"
#include "process/standard_output.h"
#include "serve/server.h"

namespace {

// A program started with standard input, output or error closed would get
// that descriptor back for the report, and the console text would be written
// into the report. Park any closed one on /dev/null first.
void occupy_closed_standard_descriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (!descriptor_open(fd)) {
            (void)open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        }
    }
}

// Whether the action writes to standard output: everything but a run whose
// output goes to a file.
bool writes_standard_output(const ParsedCommandLine& command) {
    return command.action != CommandLineAction::run || command.options.output_path == "-";
}

// Prints `text` to standard output; the exit status.
int print(StandardOutput& out, const std::string& text) {
    std::fputs(text.c_str(), out.stream);
    return standard_output_intact(out) ? 0 : standard_output_failure(stderr, out.error);
}

}  // namespace

int main(int argc, char** argv) {
    end_program_when_memory_runs_out();
    const bool output_was_open = descriptor_open(STDOUT_FILENO);
    occupy_closed_standard_descriptors();
    // Under a file size limit (ulimit -f) a write beyond it fails with EFBIG,
    // which the report's commit reports like any failed write, instead of
    // ending the program with nothing said. No other signal is touched: one
    // that the program was started with ignored (nohup) stays ignored.
    std::signal(SIGXFSZ, SIG_IGN);
    // umbrant serve [--port N] [--bind ADDR]: the page and its API.
    if (argc >= 2 && std::strcmp(argv[1], "serve") == 0) return run_server(argc - 1, argv + 1);
    const ParsedCommandLine command = parse_command_line(argc, argv);
    if (command.action == CommandLineAction::error) {
        std::fprintf(stderr, "%s\n", command.error.c_str());
        std::fputs(usage_line(), stderr);
        return 2;
    }
    if (command.action == CommandLineAction::system_data_fault) {
        std::fprintf(stderr, "%s\n", command.error.c_str());
        return 1;
    }
    // What would go to a closed standard output is refused before the work.
    if (!output_was_open && writes_standard_output(command)) {
        return standard_output_failure(stderr, EBADF);
    }
    StandardOutput out;
    open_standard_output(out);
    int status = 1;
    switch (command.action) {
        case CommandLineAction::dialogue: status = run_canon(stdin, out, stderr); break;
        case CommandLineAction::help: status = print(out, help_text()); break;
        case CommandLineAction::version: status = print(out, version_text()); break;
        case CommandLineAction::run:
            status = run_from_options(command.options, out, stderr);
            break;
        case CommandLineAction::error:
        case CommandLineAction::system_data_fault: break;
    }
    // Closed here, while `out` lives: each run has flushed it and told of a
    // failure already.
    std::fclose(out.stream);
    return status;
}
