// What each option of the command line accepts, in the words that the
// error lines and --help use.
#pragma once

inline constexpr char year_form[] =
    "a whole year from -1000 to 4000 (astronomical numbering: 0 is 1 BC)";
inline constexpr char latitude_form[] =
    "degrees north from -90 to 90, as 48.14, 48.14N, 33.9S, 48:08:24N or 48\u00b008'24\"N";
inline constexpr char longitude_form[] =
    "degrees EAST from -180 to 180, as 11.58, 11.58E, 74W, -74.0, 74:00:36W or 74\u00b000'36\"W";
inline constexpr char phase_form[] = "a number from 0 to 1";
inline constexpr char format_form[] =
    "table, report, csv, json, svg, ics, map, besselian, besselian-json, eclipses, "
    "eclipses-csv, eclipses-json, path, path-csv, geojson or kml";
inline constexpr char output_form[] = "a file name, or - for standard output";
inline constexpr char offset_form[] = "+HH:MM or -HH:MM from -14:00 to +14:00, as +02:00 or -05:30";
inline constexpr char jobs_form[] = "a whole number of threads from 1 to 1024";
inline constexpr char model_form[] = "modern or traditional";
inline constexpr char elevation_form[] =
    "metres above sea level from -500 to 9000, as 520 or -12.5";
inline constexpr char zone_form[] =
    "an IANA time zone the system's database knows, as Europe/Berlin or America/Chicago, "
    "or lmt for the site's local mean time, or lat for its local apparent time";
inline constexpr char type_form[] =
    "partial, annular or total (and hybrid for the eclipse as a whole), or a list of them as "
    "total,annular";
inline constexpr char name_form[] =
    "the site's name, 1 to 200 bytes of UTF-8 without control characters or invisible ones "
    "(bidirectional controls as U+202E, zero-width spaces)";
