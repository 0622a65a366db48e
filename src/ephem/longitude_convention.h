// The two longitude conventions of the program: the dialogue and the canon
// take degrees WEST positive (the convention of the program's origins); the
// command line and the machine-readable outputs give degrees EAST positive
// (ISO 6709, maps and GPS).
#pragma once

// The same meridian in the other convention: the sign flipped, and every
// zero (0 or -0) as +0.0, the value of the dialogue's answer "0". So
// "--lon 0" and "--lon -0" both equal the dialogue answer 0, and a JSON
// longitude never reads -0. Degrees in, degrees out.
inline double flip_longitude_convention(double longitude_deg) {
    return longitude_deg == 0.0 ? 0.0 : -longitude_deg;
}
