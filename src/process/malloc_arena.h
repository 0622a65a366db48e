// How the C library's allocator serves the walk's threads.
#pragma once

// Has every thread allocate from the one arena of the C library's malloc
// (glibc's M_ARENA_MAX of 1; elsewhere nothing), for the canon of one site,
// and for the runs over many sites under a limit on the address space.
// Call before any thread starts. Without it each thread's first allocation
// makes an arena of its own: a 64 MiB mapping trimmed to its alignment and
// its first pages touched, on the walk's critical path while the threads
// start. The walk's threads allocate little (a list per block of
// lunations), so one arena under its lock costs them nothing measurable;
// the canon on all cores ends a few per cent sooner (README.md,
// Performance). The runs over many sites keep an arena per thread: their
// threads compose a text per row, and under one arena the eclipse of
// 2024 April 8 over 180,000 sites took 7 % more CPU time.
void share_one_malloc_arena();
