// The rows of a run over many sites, each after the columns naming its site.
#include "output/site_rows.h"

#include "output/csv_format.h"
#include "output/json_format.h"

// Writes a run over many sites as one stream: the header is appended once, then append_site_rows
// runs once per site with the same format and run options, so that columns and rows agree. The
// site's columns come first and the canon's own formatters supply the rest.
void append_site_rows_header(std::string& out, SiteRowFormat format,
                             const RunDescription& run) {
    if (format == SiteRowFormat::csv) {
        out += "site,site_lat,site_lon,";
        append_csv_header(out, run);
    }
}

void append_site_rows(std::string& out, SiteRowFormat format, const RunDescription& run,
                      const SiteLabel& site, const std::vector<EclipseRecord>& records) {
    // A site without records leaves no trace in the output.
    if (records.empty()) return;
    const std::string latitude = shortest_decimal(site.latitude_deg);
    const std::string longitude = shortest_decimal(site.longitude_east_deg);
    for (const EclipseRecord& record : records) {
        if (format == SiteRowFormat::csv) {
            append_csv_field(out, site.name);
            out += ',';
            out += latitude;
            out += ',';
            out += longitude;
            out += ',';
            append_csv_line(out, run, record);
        } else {
            out += "{\"site\": ";
            append_json_string(out, site.name);
            out += ", \"site_lat\": ";
            out += latitude;
            out += ", \"site_lon\": ";
            out += longitude;
            // This comma is written unconditionally, so append_json_members has to add at least
            // one member for the object to be valid JSON.
            out += ", ";
            append_json_members(out, run, record);
            out += "}\n";
        }
    }
}
