// The banners, the progress display in tenths of a percent and the last
// words.
#include "app/progress.h"

#include <string_view>

#include "process/shown_text.h"
#include "version.h"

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

std::string command_line_banner(EphemerisModel model) {
    return std::string("umbrant ") + umbrant_version +
           ": local circumstances of solar eclipses, " +
           (model == EphemerisModel::modern ? "modern" : "traditional") + " model\n\n";
}

std::string command_line_done(const std::string& output_path) {
    // progress_done less its " Done.\n": the backspaces over the percentage.
    const std::string erase(progress_done, std::string_view(progress_done).find(' '));
    return erase + " Done: wrote " +
           (output_path == "-" ? std::string("standard output") : shown_text(output_path)) +
           "\n";
}
