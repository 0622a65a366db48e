// The circumstances of a solar eclipse for the Earth as a whole, from its
// Besselian elements: the instant of greatest eclipse (the axis of the
// shadow nearest the Earth's centre), gamma, the eclipse's magnitude, its
// type over the whole path, its place of greatest eclipse with the Sun's
// altitude, the path's width and the central duration there, and its saros.
// The conventions of NASA's Five Millennium Canon of Solar Eclipses
// (Espenak and Meeus 2006).
#pragma once

#include <cstdint>
#include <optional>

#include "eclipse/besselian_elements.h"
#include "eclipse/saros.h"

enum class GlobalType : unsigned char { partial, annular, total, hybrid };
inline constexpr int global_type_count = 4;

// "partial", "annular", "total", "hybrid".
const char* global_type_name(GlobalType type);

// A bit per type, for filters: 1 << type.
inline unsigned char global_type_bit(GlobalType type) {
    return static_cast<unsigned char>(1u << static_cast<unsigned>(type));
}

// The elements of lunation k's eclipse (counted from the new moon of 1900
// January), fitted about the whole TT hour nearest its greatest eclipse,
// and that instant.
struct EclipseElements {
    std::int32_t lunation;
    BesselianElements elements;
    double greatest_hours;  // greatest eclipse, hours of TT from t0, |.| <= 0.5
};

// The elements of lunation k's solar eclipse, or nothing when its new moon
// brings none (Meeus's test of the node, then the penumbra's reach from
// the elements). Valid for the lunations of -1999 to 4000.
std::optional<EclipseElements> eclipse_elements(std::int32_t lunation);

struct GlobalCircumstances {
    std::int32_t lunation;
    SarosPosition saros;
    double greatest_jde;       // TT
    double greatest_jd_ut;     // UT, with delta_t_s
    double delta_t_s;
    double delta_t_sigma_s;
    double gamma;              // least distance of the axis from the Earth's
                               // centre, Earth radii, negative south
    double magnitude;          // at greatest eclipse: the ratio of the
                               // diameters in a central eclipse, the fraction
                               // of the Sun's diameter covered in a partial one
    GlobalType type;
    bool central;              // the axis meets the Earth at greatest eclipse
    double latitude_deg;       // the place of greatest eclipse, geodetic
    double longitude_east_deg;
    double sun_altitude_deg;   // there, geometric; 0 for a non-central eclipse
    std::optional<double> width_km;    // central eclipses only
    std::optional<double> duration_s;  // central eclipses only
};

GlobalCircumstances global_circumstances(const EclipseElements& eclipse);
