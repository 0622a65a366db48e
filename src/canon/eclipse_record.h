// Everything the canon knows of one eclipse seen from the site, at full
// precision: the instants of greatest eclipse, begin, end and the central
// phase, the type and the uncertainty from Delta T. Every output (the text
// report, CSV, JSON, SVG) is made from these values; one record per report
// row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "eclipse/saros.h"

// The eclipse as seen from the site at greatest eclipse: total when the
// Moon's disc covers the Sun's, annular when it lies wholly inside it.
enum class EclipseType : unsigned char { partial, annular, total };

// What bounds the eclipse (or its central phase) on one side: a contact of
// the discs, the Sun's rising or setting, or the edge of the ±0.14-day
// window searched around the candidate.
enum class LimitKind : unsigned char { contact, sunrise, sunset, window };

// The circumstances at one instant of the eclipse.
struct EclipseInstant {
    double jd_ut;                    // Julian Day, Universal Time
    double magnitude;                // phase; 0 at an external contact
    double sun_altitude_deg;         // apparent (with refraction), degrees
    double sun_azimuth_deg;          // from north through east, [0, 360)
    double position_angle_deg;       // the report's column: the model's own
                                     // angle, counterclockwise from the top
    double true_position_angle_deg;  // the Moon's centre seen from the Sun's,
                                     // counterclockwise from the direction of
                                     // the zenith, [0, 360)
    double north_position_angle_deg; // the same counted from the north point
                                     // through the east (the P angle), [0, 360)
    double separation_arcsec;        // of the centres (topocentric)
    double sun_radius_arcsec;
    double moon_radius_arcsec;       // topocentric
};

struct EclipseRecord {
    std::int32_t lunation;  // k, from the new moon of 1900 January
    double delta_t_days;    // Delta T used, days (the report's minutes are
                            // computed from this value)
    double delta_t_s;       // Delta T used, seconds
    EclipseType type;       // at greatest eclipse
    double obscuration;     // fraction of the Sun's disc area covered, 0..1
    EclipseInstant maximum;
    EclipseInstant begin;   // first contact, or where the horizon or the
    EclipseInstant end;     // window cuts the eclipse; likewise the end
    LimitKind begin_kind;   // contact, sunrise or window (never sunset)
    LimitKind end_kind;     // contact, sunset or window (never sunrise)
    // The saros series and member where the walk found them once for every
    // site (saros_position(lunation)); nothing: the writer finds them.
    std::optional<SarosPosition> saros;

    // The central (total or annular) phase: the instants where the distance
    // of the centres equals |Sun radius - Moon radius|, or where sunrise,
    // sunset or the window cuts it. Valid only when `central` is true.
    bool central;
    EclipseInstant c2;
    EclipseInstant c3;
    LimitKind c2_kind;
    LimitKind c3_kind;
    double central_duration_s;  // c3 - c2, seconds

    // The modern model's uncertainty from Delta T (valid when
    // has_uncertainty): its standard error, the least and greatest magnitude
    // over Delta T within one sigma, and the types seen across that band
    // (bit 1 << EclipseType).
    bool has_uncertainty;
    double delta_t_sigma_s;
    double magnitude_low;
    double magnitude_high;
    unsigned char types_within_sigma;

    // The modern model's place of the site against the path at greatest
    // eclipse (eclipse/path_distance.h), valid when has_central_line: the
    // eclipse has a central line. The distance from it across the path,
    // km, north positive, and the depth in the path, 0 on the central
    // line, 1 on a limit, above 1 outside.
    bool has_central_line;
    double central_distance_km;
    double path_depth;
};

// "partial", "annular", "total".
const char* eclipse_type_name(EclipseType type);

// "contact", "sunrise", "sunset", "window".
const char* limit_kind_name(LimitKind kind);

// The bit of one type in a set of types (as types_within_sigma holds them).
inline constexpr unsigned char type_bit(EclipseType type) {
    return static_cast<unsigned char>(1U << static_cast<unsigned>(type));
}

// True when `types` (bits of type_bit) is 0, or holds the record's type, or,
// where the record has the modern model's band, any of the types seen
// within one sigma of Delta T.
bool record_has_type(const EclipseRecord& record, unsigned char types);

// The names of a set of types joined by '|', in the order partial, annular,
// total: "partial|total"; empty for none.
std::string type_names(unsigned char types);
