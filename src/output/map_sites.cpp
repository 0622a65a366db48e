// What a site marked on a map says beside its name.
#include "output/map_sites.h"

#include "output/shown_record.h"
#include "output/text_values.h"

// Builds the note in one of two ways: over a range of years it counts the records of the wanted
// types, and for one eclipse it words the record of greatest magnitude through shown_record.
// Either way, nothing to tell gives an empty string.
std::string map_site_note(const RunDescription& run, bool one_eclipse,
                          const std::vector<EclipseRecord>& records, unsigned char types) {
    if (!one_eclipse) {
        std::size_t count = 0;
        for (const EclipseRecord& r : records) count += record_has_type(r, types) ? 1 : 0;
        if (count == 0) return "";
        std::string note = std::to_string(count) + " ";
        if (types != 0) {
            // "total", "partial or total".
            std::string names = type_names(types);
            // "partial|total" becomes "partial or total"; the search can resume at the same place
            // because the inserted text holds no bar.
            for (std::size_t bar = names.find('|'); bar != std::string::npos;
                 bar = names.find('|', bar)) {
                names.replace(bar, 1, " or ");
            }
            note += names + " ";
        }
        return note + (count == 1 ? "eclipse" : "eclipses");
    }
    const EclipseRecord* greatest = nullptr;
    for (const EclipseRecord& r : records) {
        // The strict comparison keeps the earlier record when magnitudes are equal.
        if (greatest == nullptr || r.maximum.magnitude > greatest->maximum.magnitude) greatest = &r;
    }
    if (greatest == nullptr) return "";
    const ShownRecord shown = shown_record(run, *greatest);
    std::string note = eclipse_type_name(greatest->type);
    note += ' ';
    if (greatest->type == EclipseType::partial) {
        // The flag keeps a partial magnitude just below 1 from being rounded up to totality's.
        note += fraction_text(greatest->maximum.magnitude, 3, shown.short_of_totality);
    } else {
        note += duration_text(greatest->central_duration_s);
    }
    note += ", ";
    if (shown.local) {
        note += hh_mm_ss(shown.maximum.local);
        if (!shown.maximum.abbreviation.empty()) note += " " + shown.maximum.abbreviation;
    } else {
        note += hh_mm_ss(shown.maximum.ut) + " UT";
    }
    return note;
}
