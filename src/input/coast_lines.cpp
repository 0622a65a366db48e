// Coastlines for the maps: GSHHG's file checked here, parsed in a child
// process, its answer checked on the way back.
#include "input/coast_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "commit/file_steps.h"
#include "input/coast_answer.h"
#include "process/child_output.h"
#include "process/shown_text.h"

namespace {

std::string warning_line(const char* path, const std::string& reason) {
    return "umbrant: warning: the coastline file " + shown_text(path) + " cannot be read (" +
           shown_text(reason) + "): the map is drawn without coast";
}

}  // namespace

CoastRead read_coast_lines(const char* path, const CoastBox& box, int time_limit_ms) {
    CoastRead read;
    // Without blocking: a FIFO would wait here for a writer.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) read.warning = warning_line(path, std::strerror(errno));
        return read;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        read.warning = warning_line(path, std::strerror(errno));
        close(fd);
        return read;
    }
    if (!S_ISREG(status.st_mode)) {
        read.warning = warning_line(path, S_ISDIR(status.st_mode) ? "a folder" : "not a regular file");
        close(fd);
        return read;
    }
    // The child opens the file this descriptor holds, not whatever the
    // path names by then; without /proc, the path.
    const std::string held = "/proc/self/fd/" + std::to_string(fd);
    const std::string child_path = access(held.c_str(), R_OK) == 0 ? held : std::string(path);
    const auto file_bytes = static_cast<std::size_t>(status.st_size);
    const ChildOutput output = output_of_child(
        [&](int answer_fd) {
            std::vector<MapLine> lines;
            std::string problem;
            int error_number = 0;
            return write_all(answer_fd,
                             read_gshhg_lines(child_path.c_str(), file_bytes, box, lines, problem)
                                 ? coast_lines_answer(lines)
                                 : coast_problem_answer(problem),
                             error_number);
        },
        coast_answer_byte_limit, time_limit_ms);
    close(fd);
    const std::string end = child_end_text(output, coast_answer_byte_limit, time_limit_ms);
    std::string reason;
    if (!end.empty()) {
        reason = "its reader " + end;
    } else if (decode_coast_answer(output.bytes, box, read.lines, reason)) {
        return read;
    }
    read.lines.clear();
    read.warning = warning_line(path, reason);
    return read;
}
