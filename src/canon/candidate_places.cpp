// The modern model's per-candidate places, computed or read from the table
// built into the program.
#include "canon/candidate_places.h"

#include <algorithm>
#include <cstring>

#include "canon/bound_delta_t_band.h"

// The table's bytes, where the program links them (candidate_table_blob.cpp,
// generated at build time); weak, so that a program without them links with
// both addresses null.
extern "C" {
extern const unsigned char umbrant_candidate_table_begin[] __attribute__((weak));
extern const unsigned char umbrant_candidate_table_end[] __attribute__((weak));
}

namespace {

struct TableView {
    const unsigned char* records;
    std::size_t count;
};

// The linked table, checked against this build's record layout: a table of
// another layout is not read (the build makes them together, so this is a
// guard, not a path taken).
TableView linked_table() {
    const unsigned char* begin = umbrant_candidate_table_begin;
    const unsigned char* end = umbrant_candidate_table_end;
    if (begin == nullptr || end == nullptr) return {nullptr, 0};
    const std::size_t bytes = static_cast<std::size_t>(end - begin);
    if (bytes < sizeof(CandidateTableHeader)) return {nullptr, 0};
    CandidateTableHeader header{};
    std::memcpy(&header, begin, sizeof header);
    if (std::memcmp(header.tag, candidate_table_tag, sizeof header.tag) != 0 ||
        header.record_size != sizeof(CandidatePlaces) ||
        header.count > (bytes - sizeof header) / sizeof(CandidatePlaces)) {
        return {nullptr, 0};
    }
    return {begin + sizeof header, header.count};
}

CandidatePlaces record_at(const TableView& table, std::size_t i) {
    CandidatePlaces places;
    std::memcpy(&places, table.records + i * sizeof(CandidatePlaces), sizeof places);
    return places;
}

double jde_at(const TableView& table, std::size_t i) {
    double jde;
    std::memcpy(&jde, table.records + i * sizeof(CandidatePlaces) + offsetof(CandidatePlaces, jde),
                sizeof jde);
    return jde;
}

}  // namespace

double candidate_fit_reach_days(SearchWindow window) {
    return reach_of(window) + delta_t_band_reach_days;
}

CandidatePlaces compute_candidate_places(double jde) {
    CandidatePlaces places;
    // Zeroed first, padding included, so that the table's bytes depend on
    // the places alone.
    std::memset(static_cast<void*>(&places), 0, sizeof places);
    places.jde = jde;
    places.search = modern_search(jde);
    const double reach = candidate_fit_reach_days(places.search.window);
    places.sun_window = sun_interpolator_about(places.search.centre.sun, jde, reach);
    const double fit_reach = places.sun_window.half_width_days;
    places.moon = make_apparent_moon_series(jde - fit_reach, jde + fit_reach);
    return places;
}

std::optional<CandidatePlaces> stored_candidate_places(double jde) {
    const TableView table = linked_table();
    std::size_t low = 0;
    std::size_t high = table.count;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (jde_at(table, middle) < jde) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    if (low == table.count || !(jde_at(table, low) == jde)) return std::nullopt;
    return record_at(table, low);
}

std::size_t stored_candidate_count() { return linked_table().count; }

CandidatePlaces stored_candidate_at(std::size_t i) { return record_at(linked_table(), i); }
