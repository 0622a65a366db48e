// The nearest known name by edit distance (optimal string alignment:
// Levenshtein's insertions, deletions and replacements, plus the swap of
// two adjacent bytes that a fast typist makes).
#include "input/nearest_name.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

char folded(char c, bool ignore_case) {
    if (ignore_case && c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    return c;
}

// The least number of edits worth suggesting a name for `given`.
std::size_t suggestion_bound(std::string_view given) {
    return std::max<std::size_t>(2, given.size() / 3);
}

}  // namespace

std::size_t edit_distance(std::string_view a, std::string_view b, bool ignore_case,
                          std::size_t limit) {
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    const std::size_t length_gap = n > m ? n - m : m - n;
    if (length_gap > limit) return limit + 1;
    // Three rows of the table of distances between prefixes: the row of
    // a's prefix i - 2 is needed for a swap.
    std::vector<std::size_t> before(m + 1), previous(m + 1), current(m + 1);
    for (std::size_t j = 0; j <= m; ++j) previous[j] = j;
    for (std::size_t i = 1; i <= n; ++i) {
        current[0] = i;
        std::size_t row_least = current[0];
        const char ai = folded(a[i - 1], ignore_case);
        for (std::size_t j = 1; j <= m; ++j) {
            const char bj = folded(b[j - 1], ignore_case);
            const std::size_t replace = previous[j - 1] + (ai == bj ? 0 : 1);
            std::size_t best = std::min({previous[j] + 1, current[j - 1] + 1, replace});
            if (i > 1 && j > 1 && ai == folded(b[j - 2], ignore_case) &&
                folded(a[i - 2], ignore_case) == bj) {
                best = std::min(best, before[j - 2] + 1);
            }
            current[j] = best;
            row_least = std::min(row_least, best);
        }
        // Every later row is at least this row's least value.
        if (row_least > limit) return limit + 1;
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return std::min(previous[m], limit + 1);
}

std::optional<std::string> nearest_name(std::string_view given,
                                        const std::vector<std::string>& known,
                                        bool ignore_case) {
    std::size_t bound = suggestion_bound(given);
    const std::string* best = nullptr;
    for (const std::string& name : known) {
        const std::size_t distance = edit_distance(given, name, ignore_case, bound);
        if (distance > bound) continue;
        best = &name;
        if (distance == 0) break;
        // Only a strictly nearer name may replace this one.
        bound = distance - 1;
    }
    if (best == nullptr) return std::nullopt;
    return *best;
}
