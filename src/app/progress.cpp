// The banner and the progress display in tenths of a percent.
#include "app/progress.h"

ProgressMeter progress_for(LunationRange range) {
    return ProgressMeter{0, range.end - range.first + 1, -1};
}

void advance_progress(ProgressMeter& progress, std::FILE* out) {
    const auto value = static_cast<std::int16_t>((progress.counter * 1000) / progress.total);
    progress.counter += 1;
    if (value != progress.last_shown) {
        progress.last_shown = value;
        std::fprintf(out, "\b\b\b\b\b\b%5.1f%%", value / 10.0);
        // A console is line buffered and this line has no end until " Done.":
        // push each new value out so that the display moves.
        std::fflush(out);
    }
}
