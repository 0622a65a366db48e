// The observer's view of the current candidate eclipse at one instant.
// Every function takes an offset in days from candidate_epoch.jde and reads
// the program-wide candidate_epoch and observer_site.
#pragma once

#include "ephem/coordinates.h"
#include "ephem/moon.h"
#include "ephem/observer_site.h"
#include "ephem/sun.h"

// The time origin of one candidate.
struct CandidateEpoch {
    double jde;           // greatest eclipse, Julian Ephemeris Day
    double delta_t_days;  // Delta T at that instant, days
};

struct InstantCircumstances {
    SunPosition sun;                        // with the perturbations added
    MoonPosition moon;
    EquatorialCoordinates sun_equatorial;   // topocentric; RA, then hour angle
    EquatorialCoordinates moon_equatorial;  // topocentric; RA, then hour angle
    double local_sidereal_time;             // hours
    HorizontalCoordinates sun_horizontal;   // geometric altitude, azimuth
    HorizontalCoordinates moon_horizontal;
    double separation;                      // centres, degrees
    double position_angle;                  // degrees, [0, 360)
    double sun_semidiameter;                // arcminutes
    double moon_semidiameter;               // topocentric, arcminutes
    double moon_distance;                   // Earth radii
    double covered_fraction;                // of the Sun's disc area, 0 to 1
};

// Program-wide records: the site is set once after the dialogue, the epoch
// at the start of each candidate's scan, the circumstances by every call of
// circumstances_at.
extern ObserverSite observer_site;
extern CandidateEpoch candidate_epoch;
extern InstantCircumstances instant_circumstances;

// Fills instant_circumstances for the instant and returns the phase:
// negative while the discs are apart, 0 at the external contacts, above 1
// during a total phase.
double circumstances_at(double offset_days);

// Topocentric separation of the centres of the Sun and the Moon, degrees.
double separation_function(double offset_days);

// The Sun's topocentric geometric altitude + 0.57, degrees: its zeros are
// sunrise and sunset as the canon counts them. Computes nothing of the Moon.
double sun_altitude_function(double offset_days);

// Position angle of the Moon's centre seen from the Sun's centre, degrees in
// [0, 360): 0 straight above, 90 to the left (smaller azimuth), 180 below,
// 270 to the right, for horizontal places {altitude, azimuth} in degrees.
double moon_position_angle(HorizontalCoordinates sun, HorizontalCoordinates moon);
