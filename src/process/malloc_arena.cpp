// One malloc arena for all threads.
#include "process/malloc_arena.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

void share_one_malloc_arena() {
#if defined(M_ARENA_MAX)
    // A refusal leaves the allocator as it was, which works as well.
    (void)mallopt(M_ARENA_MAX, 1);
#endif
}
