// Standard output written whole or failed loudly, waiting on a non-blocking
// descriptor.
#include "process/standard_output.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "process/memory_exhausted.h"

namespace {

// The stream's write: all of `size` bytes, or -1 with errno set.
ssize_t write_waiting(void* cookie, const char* data, std::size_t size) {
    StandardOutput& output = *static_cast<StandardOutput*>(cookie);
    if (output.error != 0) {
        errno = output.error;
        return -1;
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = write(output.fd, data + done, size - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Full for now: wait until the reader makes room. An error or a
            // hang-up wakes the poll too, and the next write reports it.
            pollfd ready{output.fd, POLLOUT, 0};
            while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
            }
            continue;
        }
        output.error = written < 0 ? errno : EIO;
        errno = output.error;
        return -1;
    }
    return static_cast<ssize_t>(size);
}

}  // namespace

bool descriptor_open(int fd) { return fcntl(fd, F_GETFD) != -1; }

void open_standard_output(StandardOutput& output) {
    const cookie_io_functions_t functions{nullptr, write_waiting, nullptr, nullptr};
    output.stream = fopencookie(&output, "w", functions);
    if (output.stream == nullptr) memory_exhausted();
    if (isatty(output.fd) == 1) std::setvbuf(output.stream, nullptr, _IOLBF, BUFSIZ);
}

bool standard_output_intact(StandardOutput& output) {
    if (std::fflush(output.stream) != 0 && output.error == 0) output.error = EIO;
    return output.error == 0;
}

int standard_output_failure(std::FILE* err, int error_number) {
    std::fprintf(err, "umbrant: cannot write standard output: %s\n",
                 std::strerror(error_number != 0 ? error_number : EIO));
    return 1;
}
