// The bytes of the table of candidate places (candidate_places.h), written
// at build time by tools/candidate_table and built into the program's
// read-only data between two symbols; candidate_places.cpp reads them.
// UMBRANT_CANDIDATE_TABLE is the generated file's path.
__asm__(".section .rodata\n"
        ".balign 64\n"
        ".global umbrant_candidate_table_begin\n"
        "umbrant_candidate_table_begin:\n"
        ".incbin \"" UMBRANT_CANDIDATE_TABLE "\"\n"
        ".global umbrant_candidate_table_end\n"
        "umbrant_candidate_table_end:\n"
        ".previous\n");
