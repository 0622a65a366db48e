// What each option of the command line accepts, in the words that the
// error lines and --help use (option_table.h gives each option its form).
#pragma once

#include "canon/canon_settings.h"
#include "ephem/observer_site.h"
#include "input/site_list.h"
#include "process/environment.h"

// These texts check nothing themselves: the readers in option_table.cpp enforce the limits, and
// option_help puts a form where a help text has its braces. A limit changed in a reader must be
// changed in the wording here too.
inline constexpr char year_form[] =
    "a whole year from -1000 to 4000 (astronomical numbering: 0 is 1 BC)";
// The examples name one angle: 48 + 8/60 + 24/3600 = 48.14. The escapes are the degree, prime and
// double prime signs.
inline constexpr char latitude_form[] =
    "degrees north from -90 to 90, as 48.14, 48.14N, 33.9S, 48:08:24N or 48\u00b008\u203224\u2033N";
// EAST is in capitals because the dialogue counts west positive.
inline constexpr char longitude_form[] =
    "degrees EAST from -180 to 180, as 11.58, 11.58E, 74W, -74.0, 74:00:36W or 74\u00b000\u203236\u2033W";
inline constexpr char phase_form[] = "a number from 0 to 1";
// No assertion ties this list to output_format_named, which reads the value, so a format added
// there has to be added here by hand.
inline constexpr char format_form[] =
    "table, report, csv, json, svg, ics, map, besselian, besselian-json, eclipses, "
    "eclipses-csv, eclipses-json, path, path-csv, geojson or kml";
inline constexpr char output_form[] = "a file name, or - for standard output";
inline constexpr char offset_form[] = "+HH:MM or -HH:MM from -14:00 to +14:00, as +02:00 or -05:30";
inline constexpr char jobs_form[] = "a whole number of threads from 1 to 1024";
inline constexpr char model_form[] = "modern or traditional";
inline constexpr char elevation_form[] =
    "metres above sea level from -500 to 9000, as 520 or -12.5";
// The forms name the limits of the years, the site and the grid.
static_assert(earliest_canon_year == -1000 && latest_canon_year == 4000);
// These two numbers are spelled out in grid_form and shard_form below.
static_assert(grid_site_limit == 100'000'000 && shard_count_limit == 1'000'000);
static_assert(max_job_count == 1024);
static_assert(greatest_latitude_deg == 90.0 && greatest_longitude_deg == 180.0);
static_assert(lowest_elevation_m == -500.0 && highest_elevation_m == 9000.0);
inline constexpr char zone_form[] =
    "an IANA time zone the system's database knows, as Europe/Berlin or America/Chicago, "
    "or lmt for the site's local mean time, or lat for its local apparent time";
inline constexpr char type_form[] =
    "partial, annular or total (and hybrid for the eclipse as a whole), or a list of them as "
    "total,annular";
inline constexpr char name_form[] =
    "the site's name, 1 to 200 bytes of UTF-8 without control characters or invisible ones "
    "(bidirectional controls as U+202E, zero-width spaces)";
inline constexpr char sites_form[] =
    "a CSV file with the header name,lat,lon or name,lat,lon,elevation";
// Both ends count, so the example is 121 rows of 360 points, 43,560 in all. It ends at 179 because
// 180 would repeat the meridian of -180.
inline constexpr char grid_form[] =
    "SOUTH:NORTH:STEP,WEST:EAST:STEP in degrees north and EAST, as -60:60:1,-180:179:1, "
    "at most 100000000 points";
inline constexpr char date_form[] =
    "a date YYYY-MM-DD from -1000 to 4000 (UT, Julian calendar before 1582-10-15)";
inline constexpr char shard_form[] =
    "I/N, the I-th of N parts of the sites, N from 1 to 1000000, 0 <= I < N";
