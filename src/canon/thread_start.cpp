// Threads started as the system and the address space allow.
#include "canon/thread_start.h"

#include <sys/mman.h>
#include <sys/resource.h>

bool address_space_limited() {
    struct rlimit limit {};
    return getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

bool room_for_another_thread() {
    if (!address_space_limited()) return true;
    const std::size_t bytes = thread_headroom_bytes;
    void* const probe =
        mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (probe == MAP_FAILED) return false;
    munmap(probe, bytes);
    return true;
}

std::vector<std::jthread> start_threads(std::size_t count,
                                        const std::function<void(std::size_t)>& body) {
    std::vector<std::jthread> threads;
    try {
        threads.reserve(count);
    } catch (...) {  // no memory for the list: no thread
        return threads;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!room_for_another_thread()) break;
        try {
            threads.emplace_back(body, i);
        } catch (...) {  // std::system_error, or no memory for its state
            break;
        }
    }
    return threads;
}
