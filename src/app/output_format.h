// What a command-line run writes.
#pragma once

enum class OutputFormat : unsigned char {
    report, csv, json, svg, table, ics, map,
    // The eclipse as a whole, for no site (whole_earth_run.h).
    besselian, besselian_json, eclipses, eclipses_csv, eclipses_json, path, path_csv,
    geojson, kml,
};
