// Starting the threads of a walk: as many as asked, as the system gives
// them, and only while the address space leaves the run room to go on.
#pragma once

#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

// Address space that must be free before a thread is started, under a
// limit on it: room for the thread's stack, where it needs a new one (the
// default 8 MiB; glibc keeps the stacks of ended threads for new ones), and
// for what the run still allocates for the texts it composes and the
// blocks it merges (a run over many sites holds some 6 MB on all cores,
// under 4 MB on one).
inline constexpr std::size_t thread_headroom_bytes = std::size_t{16} << 20;

// Whether the process's address space has a limit (RLIMIT_AS, as
// `ulimit -v` sets it).
bool address_space_limited();

// Whether one more thread may be started. Always, where the process's
// address space has no limit (RLIMIT_AS, as `ulimit -v` sets it); under a
// limit, when a mapping of thread_headroom_bytes can be had now: it is made
// PROT_NONE and unmade at once, nothing touched. A thread that would take
// the room the run needs would end it "out of memory"; one not started
// costs only time.
bool room_for_another_thread();

// Starts up to `count` threads, the i-th (from 0) running body(i), each
// only where room_for_another_thread allows it; stops at the first the
// system refuses (a limit on processes, or no memory for its stack or
// state). Returns those started, possibly none: the caller does the work of
// the others itself. The threads are joined when the vector goes.
std::vector<std::jthread> start_threads(std::size_t count,
                                        const std::function<void(std::size_t)>& body);
