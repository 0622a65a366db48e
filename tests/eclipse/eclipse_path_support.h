// What the tests across a path share: an eclipse's elements, its start for
// the one-site evaluation and its path table, and the one-site rows at a
// point of the ground.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "canon/lunation_pass.h"
#include "eclipse/global_circumstances.h"
#include "eclipse/path_lines.h"
#include "ephem/longitude_convention.h"
#include "local/circumstances.h"

// The rows of the candidate for a site at sea level at p, modern model, on
// its own ellipsoid.
inline std::vector<EclipseRecord> records_at(const CandidateStart& start, PlacePoint p) {
    const ObserverSite site{p.latitude_deg, flip_longitude_convention(p.longitude_east_deg), 0.0};
    return candidate_records(start,
                             LunationQuery{site_geometry(site, EphemerisModel::modern),
                                           EphemerisModel::modern, 0.0, false});
}

// An eclipse of lunation k as these tests take it; nothing if its elements
// or its start are missing.
struct TestPath {
    EclipseElements eclipse;
    CandidateStart start;
    std::vector<PathRow> rows;  // path_table
};
inline std::optional<TestPath> test_path(std::int32_t lunation) {
    const std::optional<EclipseElements> e = eclipse_elements(lunation);
    const std::optional<CandidateStart> start = start_candidate(lunation, EphemerisModel::modern);
    if (!e || !start) return std::nullopt;
    return TestPath{*e, *start, path_table(e->elements, e->greatest_hours)};
}
