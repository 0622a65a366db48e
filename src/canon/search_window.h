// The modern model's search window around a candidate: the traditional
// window (window_half_width_days on either side of the candidate's greatest
// eclipse, scan_grid.h), widened until it holds every instant at which the modern model's own Sun
// and Moon can show the eclipse from any place on the Earth. The
// candidate's instant comes from the traditional formulae, which drift from
// the modern ephemeris by up to an hour in antiquity; the eclipse seen from
// one place lasts up to some 3.6 hours on either side of the geocentric
// conjunction. So no eclipse of the modern model is cut by its window.
#pragma once

#include "canon/bound_search_window.h"
#include "canon/scan_grid.h"
#include "ephem/apparent_places.h"
#include "ephem/sun.h"

// The window for the candidate whose greatest eclipse (traditional
// formulae) is at jde, Julian Ephemeris Day. Each end is the traditional
// window's, moved outward by whole widening steps until the geocentric
// separation there exceeds eclipse_reach_deg and exceeds the separation at
// jde. Near a new moon the geocentric separation has one minimum (the Moon
// gains on the Sun 10.8 to 14.4 deg a day in longitude, while its latitude
// changes by at most 1.2 deg a day), so beyond such an end it only grows:
// no observer sees the eclipse outside the window. Costs three to a few
// more evaluations of the apparent places.
SearchWindow modern_search_window(double jde);

// The geocentric places at an end of the window as its search tested them
// last: the Sun and the Moon carried from the centre (their separation
// within carried_places_reach_deg of the modern one, below).
struct CarriedPlaces {
    EquatorialCoordinates sun;
    ApparentMoon moon;
};

// The window with the apparent places at jde that its search computed on
// the way (apparent_places, as the modern model takes them), and the
// carried places at the window's two ends (begin_days, end_days).
struct ModernSearch {
    SearchWindow window;
    ApparentPlaces centre;
    CarriedPlaces at_begin;
    CarriedPlaces at_end;
};
ModernSearch modern_search(double jde);

// The geocentric apparent separation of the centres at jde, degrees.
double geocentric_separation_deg(double jde);

// The ends of the window are tested with the Sun and the Moon carried from
// the centre: the modern Sun there (VSOP87, aberration, the frame of date)
// moved by the motion of the traditional Sun (sun.h with its
// perturbations) from the centre to the end, its latitude kept, and
// referred to the true obliquity at the end; the modern Moon (ELP/MPP02)
// moved in right ascension, declination and parallax as the truncated
// series of elp_moon.h moves over the same time. The traditional Sun leaves
// out terms of VSOP87 whose motion over half a day is a fraction of an
// arcsecond; the truncated Moon leaves out terms whose motion over half a
// day is a few tenths of an arcsecond: the separation from the carried
// places lies within carried_places_reach_deg of the direct one
// (bound_search_window.h gives the measured figure). Only a test that this
// reach decides is left to it; the others are evaluated directly, so the
// window is bit for bit the one from direct evaluations, at a fraction of
// the cost for each end tested (one ELP/MPP02 evaluation per candidate
// instead of three or more).

// The Moon of the truncated series (elp_moon.h) on the true equator of
// date, whose motion carries the centre's Moon to the window's ends.
struct TruncatedMoon {
    EquatorialCoordinates equatorial;
    double parallax;  // equatorial horizontal, degrees
};
// The truncated Moon at jde (Julian Ephemeris Day, -1000..4000) on the true
// equator of the frame f (true_of_date), degrees.
TruncatedMoon truncated_moon(double jde, const TrueOfDate& f);

// The centre of a search: its places, its traditional Sun and its
// truncated Moon.
struct SearchCentre {
    ApparentPlaces places;  // apparent_places at the candidate
    SunPosition traditional_sun;
    TruncatedMoon truncated_moon;
};
SearchCentre search_centre(double jde);

// The geocentric separation at jde, at most carried_places_span_days from
// the centre's instant, with the Sun carried from the centre, degrees: within
// carried_places_reach_deg of geocentric_separation_deg(jde).
double carried_separation_deg(const SearchCentre& centre, double jde);
// The places that separation is taken from.
CarriedPlaces carried_places(const SearchCentre& centre, double jde);
