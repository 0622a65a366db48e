// The modern model's geocentric work for one candidate, which no site
// changes: its search window with the places found on the way, the Sun
// fitted over the window and the Moon fitted over the same stretch. The
// program carries them for every candidate of the lunation range, computed
// at build time by tools/candidate_table from this very code, so that a
// canon pays for none of the accurate series' evaluations (some 60 µs of
// ELP/MPP02 and VSOP87 each, a dozen per candidate) and every site of a
// many-site run shares them.
#pragma once

#include <cstddef>
#include <optional>

#include "canon/search_window.h"
#include "ephem/apparent_moon_series.h"
#include "ephem/apparent_places.h"

struct CandidatePlaces {
    double jde;                  // the candidate's greatest eclipse (traditional formulae), JDE
    ModernSearch search;         // modern_search(jde)
    SunInterpolator sun_window;  // the Sun over the window's reach and the Delta T band's
    ApparentMoonSeries moon;     // the Moon over the same stretch, as the evaluation fits it
};

// The half-width, days, of the Sun's and the Moon's fits for a search
// window: its farther end and the Delta T band's shifts beyond it.
double candidate_fit_reach_days(SearchWindow window);

// The places of the candidate at jde (Julian Ephemeris Day, -1000..4000)
// computed afresh: bit for bit what the evaluation computes when it has no
// stored places. About a dozen evaluations of the accurate series.
CandidatePlaces compute_candidate_places(double jde);

// The stored places of the candidate at jde, exactly that instant, or
// nothing where the program carries no table (a program built without it,
// as the unit tests are) or no candidate at jde.
std::optional<CandidatePlaces> stored_candidate_places(double jde);

// The stored table's records, for the test that checks them: the number,
// and the i-th (0 <= i < count) in order of jde.
std::size_t stored_candidate_count();
CandidatePlaces stored_candidate_at(std::size_t i);

// The table's bytes as the generator writes them: a header (a tag naming
// the layout, the record's size and the count) and the records.
struct CandidateTableHeader {
    char tag[16];
    std::size_t record_size;
    std::size_t count;
};
inline constexpr char candidate_table_tag[16] = "umbrant-cand-v1";
