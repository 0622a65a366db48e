// The saros series of a solar eclipse and its place in the series, in the
// numbering of van den Bergh's saros-inex panorama as continued in NASA's
// catalogues (the eclipse of 1999 August 11 is saros 145, member 21).
//
// Eclipses 223 lunations apart (one saros, 18 years 11 days) belong to one
// series; an eclipse 358 lunations later (one inex, 29 years less 20 days)
// belongs to the next series. A series is counted from its first eclipse,
// a small partial one near a pole: the first lunation of its run, walking
// back by saros, at which Meeus's test still finds a solar eclipse.
#pragma once

#include <cstdint>

struct SarosPosition {
    int series;  // saros number
    int member;  // 1 for the series' first eclipse
};

// The saros of the solar eclipse at `lunation` (counted from the new moon
// of 1900 January, as the canon counts). Valid for the lunation of an
// eclipse from about -2000 to 4500; the member is counted by Meeus's test,
// which decides a graze at the start of a series to about 0.001 Earth
// radii of gamma (see below).
SarosPosition saros_position(std::int32_t lunation);

// Whether lunation's new moon brings a solar eclipse somewhere on the
// Earth, by the test of Meeus, Astronomical Algorithms (2nd ed., 1998),
// ch. 54: |gamma| < 1.5433 + u, with gamma the least distance of the
// shadow's axis from the Earth's centre and u the umbra's radius on the
// fundamental plane, both in equatorial Earth radii, from the mean elements
// and the chapter's periodic terms.
bool solar_eclipse_occurs(std::int32_t lunation);

// The chapter's gamma and u for `lunation`, Earth radii (for the tests).
struct ShadowAxis {
    double gamma;
    double umbral_radius;
};
ShadowAxis shadow_axis(std::int32_t lunation);
