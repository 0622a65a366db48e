// The observer's view of one candidate eclipse at one instant. Every
// function takes the evaluation it belongs to (one candidate at one site)
// and an offset in days from the candidate's epoch, and leaves what it
// computed in that evaluation's `last` circumstances.
#pragma once

#include <limits>

#include "ephem/apparent_moon_series.h"
#include "ephem/apparent_places.h"
#include "ephem/coordinates.h"
#include "ephem/ephemeris_model.h"
#include "ephem/moon.h"
#include "ephem/observer_site.h"
#include "ephem/sun.h"

// Sine of the Sun's equatorial horizontal parallax at 1 AU (8.794 arcsec).
inline constexpr double sun_sin_parallax_1au = 4.2634e-05;

// The observer with what depends on the site alone, computed once per site.
struct SiteGeometry {
    ObserverSite site;    // latitude north, longitude WEST positive, degrees
    ParallaxFactors rho;  // rho sin(phi'), rho cos(phi') of the site
    SineCosine latitude;  // of the geographic latitude
};

// The site's geometry for a latitude and a west-positive longitude, degrees,
// on the figure of the Earth of the model: the traditional model's
// ellipsoid of Meeus (a = 6378.140 km, b/a = 0.99664719,
// observer_parallax_factors, coordinates.h) and the modern model's WGS84
// (wgs84_parallax_factors, wgs84_site.h), 3 m smaller at the equator. The
// height is above either ellipsoid.
SiteGeometry site_geometry(ObserverSite site, EphemerisModel model);
// The same on the traditional model's ellipsoid.
SiteGeometry site_geometry(ObserverSite site);

// The time origin of one candidate.
struct CandidateEpoch {
    double jde;           // greatest eclipse, Julian Ephemeris Day
    double delta_t_days;  // Delta T at that instant, days
};

struct InstantCircumstances {
    SunPosition sun;                        // with the perturbations added
    MoonPosition moon;
    EquatorialCoordinates sun_equatorial;   // topocentric
    EquatorialCoordinates moon_equatorial;  // topocentric
    double local_sidereal_time_hours;
    HourAngleCoordinates sun_local;         // topocentric, local hour angle
    HourAngleCoordinates moon_local;
    HorizontalCoordinates sun_horizontal;   // geometric altitude, azimuth
    HorizontalCoordinates moon_horizontal;
    double separation_deg;                  // of the centres
    double position_angle_deg;              // moon_position_angle; modern model:
                                            // true_position_angle
    double sun_semidiameter_arcmin;
    double moon_semidiameter_arcmin;        // topocentric, of the outer contacts
    double moon_umbral_semidiameter_arcmin; // topocentric, of the central phase:
                                            // modern model k = 0.272281 Earth
                                            // radii, traditional the one radius
    double moon_distance_earth_radii;
    double magnitude;                       // the model's magnitude (below)
    double covered_fraction;                // of the Sun's disc area, 0 to 1,
                                            // with the central phase's radius
};

// The full circumstances of one instant, kept for a later call at the same
// instant: the contact and row evaluation ask again for instants that a
// solver has just evaluated (its brackets, its answer).
struct KeptInstant {
    double jde;           // the epoch's and the instant's time, the exact key
    double delta_t_days;
    double offset_days;
    double phase;
    InstantCircumstances circumstances;
};
inline constexpr int kept_instant_count = 4;

// The state of one evaluation: one candidate seen from one site, the
// circumstances of the instant evaluated last, and the last few full
// evaluations.
struct Evaluation {
    SiteGeometry site;
    EphemerisModel model;
    CandidateEpoch epoch;
    SunInterpolator sun_window;  // modern model: the Sun over the window
    // Modern model: the Moon fitted over the same window
    // (apparent_moon_series.h), made on the first instant that needs the
    // Moon, for the epoch moon_window_jde; NaN: none made yet.
    ApparentMoonSeries moon_window;
    double moon_window_jde = std::numeric_limits<double>::quiet_NaN();
    InstantCircumstances last;
    KeptInstant kept[kept_instant_count];
    int kept_count;  // entries of `kept` in use
    int kept_next;   // the entry to overwrite next
};

// Starts the evaluation of the candidate whose greatest eclipse is at jde
// (Julian Ephemeris Day): begin_epoch sets e.epoch with the model's Delta
// T; for the modern model begin_sun_window then sets e.sun_window, the Sun
// interpolated over reach_days on either side of e.epoch.jde, the farthest
// offset the evaluation will be asked for (0.17 d for the traditional
// search window and the shifts of the Delta T band; the error of the
// interpolation grows as the cube of reach_days, apparent_places.h), from
// the apparent Sun at e.epoch.jde (apparent_places, FK5 omitted) that the
// caller holds. begin_candidate does both, computing that Sun itself.
void begin_candidate(Evaluation& e, double jde, double reach_days);
void begin_epoch(Evaluation& e, double jde);
void begin_sun_window(Evaluation& e, double reach_days, const ApparentSun& centre);

// The modern model's Sun at the candidate's epoch (offset 0) from its
// apparent place there and the apparent sidereal time less the Earth
// rotation angle of that instant, hours (true_of_date.h): its topocentric declination and local hour angle (not reduced),
// degrees. Uses e.epoch and e.site and fills the Sun's part of e.last; needs
// no e.sun_window.
HourAngleCoordinates sun_at_epoch(Evaluation& e, const ApparentSun& sun,
                                  double sidereal_less_era);

// Fills e.last for the instant and returns the phase: negative while the
// discs are apart, 0 at the external contacts, above 1 during a total phase;
// the fraction of the Sun's diameter covered with the outer radius, whose
// zeros are the first and last contacts. e.last.magnitude is the phase in
// the traditional model; in the modern model it is the magnitude with both
// radii (eclipse_magnitude, disc_geometry.h): of the same sign as the phase,
// below 1 outside the umbra and antumbra, the ratio of the diameters inside.
// An instant among e.kept (same epoch, same offset) is copied from there,
// bit for bit what a new evaluation would give.
double circumstances_at(Evaluation& e, double offset_days);

// The modern model's Moon fitted over the candidate's window (the Sun's,
// e.sun_window, which begin_sun_window or begin_candidate set): made on the
// first call for an epoch and kept in e, one evaluation of the Moon's
// series at each of the fit's nodes (apparent_moon_series.h gives the
// error). Every modern place of the Moon at an instant of the window comes
// from it.
const ApparentMoonSeries& candidate_moon_series(Evaluation& e);

// Topocentric separation of the centres of the Sun and the Moon, degrees.
// Fills the places of e.last up to the topocentric equatorial ones.
double separation_function(Evaluation& e, double offset_days);

// The modern model's separation_function with the Moon and the equation of
// the equinoxes taken from moon_series, made over an interval that holds
// the instant (apparent_moon_series.h gives the error): the Delta T band's
// minimisations, nine over one stretch, evaluate the Moon once. Computed
// from the geocentric vectors of the bodies and the observer, it leaves
// e.last as it was; within 1e-10 deg of the separation of the series'
// topocentric places.
//
// series_circumstances: likewise circumstances_at, computed afresh and not
// kept; of e.last.moon only the parallax is set (the series has no ecliptic
// place).
double series_separation(Evaluation& e, const ApparentMoonSeries& moon_series,
                         double offset_days);
double series_circumstances(Evaluation& e, const ApparentMoonSeries& moon_series,
                            double offset_days);

// The model's apparent radii of the discs, arcminutes. These are the radii
// every circumstance of the model is computed with.
struct ModelDiscs {
    double sun_semidiameter_arcmin;
    double moon_semidiameter_arcmin;         // of the outer contacts
    double moon_umbral_semidiameter_arcmin;  // of the central phase
    double moon_distance_earth_radii;        // geocentric, 1 / sin(parallax)
};
// The traditional model's, from the Sun's distance (AU), the Moon's
// geocentric horizontal parallax (degrees) and the sine of its topocentric
// geometric altitude: the Sun's 15.99383' at 1 AU over its distance; the
// Moon's geocentric semidiameter k times its parallax (k = 0.272476 Earth
// radii), augmented by the observer's nearness to it, 1 + sin h / (its
// distance in Earth radii); one radius for the contacts and the central
// phase.
ModelDiscs traditional_discs(double sun_radius_au, double moon_parallax_deg,
                             double sin_moon_altitude);
// The modern model's, from each body's geocentric distance (the Sun's in AU,
// the Moon's parallax in degrees) and its distance from the observer
// (Earth equatorial radii, topocentric_distance in coordinates.h): the
// Sun's 15.99383' at 1 AU over its topocentric distance; the Moon's
// asin(k / D') at its topocentric distance D', with k = 0.272476 for the
// outer contacts and 0.272281 for the central phase. Exact for spheres.
ModelDiscs modern_discs(double sun_radius_au, double sun_topocentric_earth_radii,
                        double moon_parallax_deg, double moon_topocentric_earth_radii);

// Sunrise and sunset as the canon counts them: the Sun's centre this far
// below the geometric horizon, degrees.
inline constexpr double horizon_depression_deg = 0.57;

// The Sun's topocentric geometric altitude + 0.57, degrees: its zeros are
// sunrise and sunset as the canon counts them. Computes nothing of the Moon.
double sun_altitude_function(Evaluation& e, double offset_days);

// Position angle of the Moon's centre seen from the Sun's centre, degrees in
// [0, 360): 0 straight above, 90 to the left (smaller azimuth), 180 below,
// 270 to the right, for horizontal places {altitude, azimuth} in degrees.
// The canon's own formula: exact on the four axes and near the horizon,
// departing from the true angle at high solar altitude.
double moon_position_angle(HorizontalCoordinates sun, HorizontalCoordinates moon);

// The true position angle of the Moon's centre seen from the Sun's centre:
// the direction of the great circle from the Sun to the Moon, counted from
// the direction of the zenith toward the left (smaller azimuth), degrees in
// [0, 360).
double true_position_angle(HorizontalCoordinates sun, HorizontalCoordinates moon);
