// Whether one site can see a modern candidate at all, decided before the
// accurate places of its search window are computed. The places come from
// the cheap series: the truncated Moon of elp_moon.h and the Sun of sun.h
// with its perturbations, on the true equator of the candidate's frame
// (true_of_date at the epoch), at the epoch and at coarse_reach_days on
// either side, which holds every modern search window and the scan's step
// beyond it. The walk of one_site_reach.h then proves, where it can, that
// the site sees the discs apart or the Sun down at every instant of that
// span, allowing coarse_model_margin_deg for the cheap places' error; such
// a candidate cannot pass one_site_may_see and is not evaluated further,
// which saves its one evaluation of ELP/MPP02 and of VSOP87.
#pragma once

#include "canon/bound_coarse_site.h"
#include "canon/one_site_reach.h"
#include "canon/search_window.h"
#include "local/circumstances.h"

// The cheap places at the epoch jde (Julian Ephemeris Day, -1000..4000)
// and coarse_reach_days on either side, with the site's local apparent
// sidereal time at the epoch, hours (delta_t_days: the epoch's Delta T).
struct CoarsePlaces {
    OneSitePlaces places;
    double local_sidereal_hours;
};
CoarsePlaces coarse_places(const SiteGeometry& site, double jde, double delta_t_days);

// False when the walk over the cheap places proves that no instant of the
// candidate's search window, nor the scan step beyond it, has the discs
// within disjoint_separation_deg with the Sun above the canon's horizon at
// the site; true when it may (the accurate model decides).
bool coarse_site_may_see(const SiteGeometry& site, double jde, double delta_t_days);
