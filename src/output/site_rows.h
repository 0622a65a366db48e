// The rows of a run over many sites: each eclipse's line as a run for that
// one site writes it, after three columns naming the site.
//
// CSV: one header line, "site,site_lat,site_lon," and the canon's field
// names; then per eclipse the site's name, its latitude (north positive)
// and longitude (EAST positive) in degrees as the shortest decimals that
// read back as the values used, and the canon's CSV line for that site.
//
// JSON Lines: one object per line and eclipse,
//   {"site": "Munich", "site_lat": 48.14, "site_lon": 11.58, "lunation": 1232, ...}
// the members after the site's three those of the canon's JSON "eclipses".
#pragma once

#include <string>
#include <vector>

#include "canon/eclipse_record.h"
#include "output/run_description.h"

// A site of the run: its name and the coordinates it was evaluated at.
struct SiteLabel {
    std::string name;
    double latitude_deg;        // north positive
    double longitude_east_deg;  // EAST positive
    double elevation_m;         // above sea level (not a column of the rows)
};

enum class SiteRowFormat : unsigned char { csv, json_lines };

// The header of the run's output: the CSV header line; nothing for JSON
// Lines.
void append_site_rows_header(std::string& out, SiteRowFormat format, const RunDescription& run);

// The rows of one site in time order. run.settings.site is that site's.
void append_site_rows(std::string& out, SiteRowFormat format, const RunDescription& run,
                      const SiteLabel& site, const std::vector<EclipseRecord>& records);
