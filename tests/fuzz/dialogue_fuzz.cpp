// libFuzzer target over the dialogue's line reader and number parsing: each
// input is the whole of standard input at the five questions. Built and run
// by scripts/fuzz.sh; a broken property aborts with its description, which
// libFuzzer reports as a crash and saves as a reproducer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dialogue_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string failure = check_dialogue_properties(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (!failure.empty()) {
        std::fprintf(stderr, "dialogue property broken: %s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
