// One lunation of the canon: candidate, daylight scan and row evaluation.
// The candidate and its start (epoch, Delta T, the modern model's Sun over
// the window) do not depend on the site, so a walk over many sites starts
// each candidate once (start_candidate) and evaluates it at every site
// (candidate_records); process_lunation does both for one site.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "canon/daylight_scan.h"
#include "canon/eclipse_record.h"
#include "canon/element_band.h"
#include "canon/site_reach.h"
#include "eclipse/saros.h"
#include "local/circumstances.h"

// What the canon asks of every lunation.
struct LunationQuery {
    SiteGeometry site;
    EphemerisModel model;
    double least_phase;  // 0 to 1
    bool delta_t_band;   // modern model: also the magnitudes over Delta T +- 1 sigma
};

// A candidate as begin_scan leaves it, for any site.
struct CandidateStart {
    std::int32_t lunation;       // k
    CandidateEpoch epoch;        // greatest eclipse (JDE) and the model's Delta T
    SunInterpolator sun_window;  // modern model only
    SearchWindow window;         // the model's search window
    CandidateReach reach;        // no samples: no bound, every site evaluated
    // Modern model, where the program stores the candidate's places
    // (candidate_places.h): the Moon fitted over the window, shared by
    // every site; otherwise each evaluation fits it on first need.
    std::optional<ApparentMoonSeries> moon;
    // Modern model, in a walk over many sites (start_candidates): the
    // candidate's elements, from which every site's Delta T band is taken
    // (element_band.h); without them the band is the direct one.
    std::optional<BandElements> band_elements;
    // The candidate's saros series and member (saros_position), for a walk
    // over many sites: found once, not at each site's row.
    std::optional<SarosPosition> saros;
};

// The start of candidate k as the evaluation e left it after begin_scan.
CandidateStart candidate_start(std::int32_t k, const Evaluation& e, SearchWindow window);
// An evaluation resumed from a start: its epoch and its fits.
void resume_candidate(Evaluation& e, const CandidateStart& start);

// The start of lunation k's candidate in the model, or nothing when the new
// moon cannot bring a solar eclipse.
std::optional<CandidateStart> start_candidate(std::int32_t k, EphemerisModel model);

// The records of a started candidate seen from query.site, in time order
// (query.model must be the start's): bit for bit those of process_lunation,
// but for the Delta T band where the start holds the candidate's elements.
std::vector<EclipseRecord> candidate_records(const CandidateStart& start,
                                             const LunationQuery& query);

// The records of lunation k seen from the site, in time order: none when
// the new moon cannot bring a solar eclipse or none of its daylight
// stretches reaches the least phase.
std::vector<EclipseRecord> process_lunation(std::int32_t k, const LunationQuery& query);
