// A library put before the C library (LD_PRELOAD) that changes system calls
// of a report's commit as the environment asks, so that the program tests
// can reach the paths that a plain run never takes:
//   UMBRANT_TEST_NO_TMPFILE=1    an opening with O_TMPFILE fails with
//                                EOPNOTSUPP, as on a file system without
//                                unnamed files: the named temporary file
//   UMBRANT_TEST_NO_FALLOCATE=1  fallocate fails with EOPNOTSUPP, as where
//                                space cannot be reserved
//   UMBRANT_TEST_FSYNC_ERROR=1   fsync of a regular file fails with EIO, as
//                                on a failing disk
//   UMBRANT_TEST_SLOW_CALL=fsync|write|ftruncate, UMBRANT_TEST_SLOW_MARK=PATH,
//   UMBRANT_TEST_SLOW_UNTIL=PATH, UMBRANT_TEST_SLOW_MS=N
//                                the first such call on a regular file
//                                (not a standard stream) creates the mark, then waits until the
//                                second file exists (N ms at the most)
//                                before it is made: a moment inside the
//                                commit at which a test sends a signal, and
//                                says so by creating the second file
// Everything else passes through unchanged. The calls are made with
// syscall(), so that the library needs nothing of the C library's own
// symbols and works beneath a sanitizer's interceptors too.
#include <fcntl.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool asked(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && std::strcmp(value, "1") == 0;
}

bool refused_tmpfile(int flags) {
    return (flags & O_TMPFILE) == O_TMPFILE && asked("UMBRANT_TEST_NO_TMPFILE");
}

// The mode argument that comes with O_CREAT or O_TMPFILE; 0 without them.
mode_t mode_argument(int flags, va_list arguments) {
    const bool given = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return given ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

int real_openat(int folder, const char* path, int flags, mode_t mode) {
    if (refused_tmpfile(flags)) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return static_cast<int>(syscall(SYS_openat, folder, path, flags, mode));
}

bool slowed_once = false;  // the program's commit runs on one thread

// Marks and holds up the first `call` on a regular file, where asked.
void maybe_slow(const char* call, int fd) {
    const char* slowed = std::getenv("UMBRANT_TEST_SLOW_CALL");
    const char* mark = std::getenv("UMBRANT_TEST_SLOW_MARK");
    const char* until = std::getenv("UMBRANT_TEST_SLOW_UNTIL");
    const char* milliseconds = std::getenv("UMBRANT_TEST_SLOW_MS");
    if (slowed_once || slowed == nullptr || mark == nullptr || until == nullptr ||
        milliseconds == nullptr || std::strcmp(slowed, call) != 0) {
        return;
    }
    struct stat file {};
    if (fd <= STDERR_FILENO || syscall(SYS_fstat, fd, &file) != 0 || !S_ISREG(file.st_mode)) {
        return;
    }
    slowed_once = true;
    const long made = syscall(SYS_openat, AT_FDCWD, mark, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (made >= 0) syscall(SYS_close, made);
    // A signal that is not held ends the program here, as it would during
    // the real call.
    for (long waited_ms = 0; waited_ms < std::atol(milliseconds); ++waited_ms) {
        struct stat answer {};
        if (syscall(SYS_stat, until, &answer) == 0) return;
        timespec pause{0, 1000000};
        nanosleep(&pause, nullptr);
    }
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = mode_argument(flags, arguments);
    va_end(arguments);
    return real_openat(AT_FDCWD, path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const int fd = real_openat(folder, path, flags, mode_argument(flags, arguments));
    va_end(arguments);
    return fd;
}

int fallocate(int fd, int mode, off_t offset, off_t length) {
    if (asked("UMBRANT_TEST_NO_FALLOCATE")) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fallocate, fd, mode, offset, length));
}

int fsync(int fd) {
    maybe_slow("fsync", fd);
    struct stat file {};
    if (asked("UMBRANT_TEST_FSYNC_ERROR") && syscall(SYS_fstat, fd, &file) == 0 &&
        S_ISREG(file.st_mode)) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(syscall(SYS_fsync, fd));
}

int ftruncate(int fd, off_t length) {
    maybe_slow("ftruncate", fd);
    return static_cast<int>(syscall(SYS_ftruncate, fd, length));
}

ssize_t write(int fd, const void* data, size_t size) {
    maybe_slow("write", fd);
    return syscall(SYS_write, fd, data, size);
}

}  // extern "C"
