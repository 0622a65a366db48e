// Solar eclipse candidates by lunation, after Meeus's formulae for
// calculators. k counts new moons from that of 1900 January (k = 0);
// times are Julian Ephemeris Days (dynamical time).
#pragma once

#include <cstdint>

// Lunations per Julian century: T = k / 1236.85 is the time in Julian
// centuries expressed through the lunation count (Meeus).
inline constexpr double lunations_per_century = 1236.85;

// A solar eclipse is possible only when the new moon falls close enough to
// a node of the Moon's orbit: |sin F| at most this limit (Meeus).
inline constexpr double eclipse_limit_sin_f = 0.36;

struct EclipseCandidate {
    double greatest_time;  // JDE of greatest eclipse for the Earth as a
                           // whole; the mean new moon when not possible
};

// Decides whether lunation k can bring a solar eclipse (|sin F| <= 0.36):
// true when it can, and candidate.greatest_time is then the mean new moon
// corrected to the time of greatest eclipse; false, and the mean new moon,
// when it cannot.
bool find_eclipse_candidate(std::int32_t k, EclipseCandidate& candidate);

// JDE of the mean new moon of lunation k.
double mean_phase_time(std::int32_t k);

// Polynomials in the lunation number k, degrees, not reduced.
double lunation_sun_anomaly(double k);         // Sun's mean anomaly M
double lunation_moon_anomaly(double k);        // Moon's mean anomaly M'
double lunation_latitude_argument(double k);   // Moon's argument of latitude F
