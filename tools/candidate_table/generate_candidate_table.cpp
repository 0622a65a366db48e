// Writes the table of the modern model's per-candidate places
// (src/canon/candidate_places.h) that the build links into the program:
// every candidate of the canon's lunations, -1000 to 4000 with two
// lunations beyond either end, in order of time, each computed by
// compute_candidate_places, the evaluation's own code, so that a record
// read back is bit for bit what the evaluation would compute.
//
// Usage: generate_candidate_table OUTPUT
// The file is written beside OUTPUT and renamed onto it once whole.
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "canon/canon_settings.h"
#include "canon/candidate_places.h"
#include "canon/lunation_range.h"
#include "eclipse/eclipse_candidate.h"

namespace {

// Lunations beyond the canon's range, for a date near either end.
constexpr std::int32_t margin_lunations = 2;

std::vector<CandidatePlaces> places_of(std::int32_t first, std::int32_t end) {
    std::vector<CandidatePlaces> places;
    for (std::int32_t k = first; k < end; ++k) {
        EclipseCandidate candidate{};
        if (find_eclipse_candidate(k, candidate)) {
            places.push_back(compute_candidate_places(candidate.greatest_time));
        }
    }
    return places;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_candidate_table OUTPUT\n");
        return 2;
    }
    const LunationRange range = lunation_range(earliest_canon_year, latest_canon_year);
    const std::int32_t first = range.first - margin_lunations;
    const std::int32_t end = range.end + margin_lunations;
    const unsigned parts = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::vector<CandidatePlaces>> done(parts);
    {
        std::vector<std::jthread> threads;
        const std::int64_t count = end - first;
        for (unsigned p = 0; p < parts; ++p) {
            const auto from = static_cast<std::int32_t>(first + count * p / parts);
            const auto to = static_cast<std::int32_t>(first + count * (p + 1) / parts);
            threads.emplace_back([&done, p, from, to] { done[p] = places_of(from, to); });
        }
    }
    std::vector<CandidatePlaces> table;
    for (const std::vector<CandidatePlaces>& part : done) {
        table.insert(table.end(), part.begin(), part.end());
    }
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (!(table[i - 1].jde < table[i].jde)) {
            std::fprintf(stderr, "generate_candidate_table: candidates out of order at %zu\n", i);
            return 1;
        }
    }
    CandidateTableHeader header{};
    std::memcpy(header.tag, candidate_table_tag, sizeof header.tag);
    header.record_size = sizeof(CandidatePlaces);
    header.count = table.size();

    const std::string output = argv[1];
    const std::string partial = output + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr) {
        std::perror(partial.c_str());
        return 1;
    }
    const bool written = std::fwrite(&header, sizeof header, 1, file) == 1 &&
                         std::fwrite(table.data(), sizeof(CandidatePlaces), table.size(), file) ==
                             table.size();
    if (std::fclose(file) != 0 || !written || std::rename(partial.c_str(), output.c_str()) != 0) {
        std::perror(output.c_str());
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
