// Solar eclipse candidates by lunation, after Meeus's formulae for
// calculators. k counts new moons from that of 1900 January (k = 0);
// times are Julian Ephemeris Days (dynamical time).
#pragma once

#include <cstdint>

struct EclipseCandidate {
    double greatest_time;   // JDE of greatest eclipse for the Earth as a
                            // whole; the mean new moon when not possible
    std::int16_t possible;  // 1 when a solar eclipse is possible, else 0
};

// Decides whether lunation k can bring a solar eclipse (|sin F| <= 0.36) and,
// if so, corrects the mean new moon to the time of greatest eclipse.
void find_eclipse_candidate(std::int32_t k, EclipseCandidate& candidate);

// JDE of the mean new moon of lunation k.
double mean_phase_time(std::int32_t k);

// Polynomials in the lunation number k, degrees, not reduced.
double lunation_sun_anomaly(double k);         // Sun's mean anomaly M
double lunation_moon_anomaly(double k);        // Moon's mean anomaly M'
double lunation_latitude_argument(double k);   // Moon's argument of latitude F
