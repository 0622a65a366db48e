// The names of the eclipse record's types and limit kinds, as the outputs
// write them.
#include "canon/eclipse_record.h"

// Turns eclipse types and limit kinds into fixed words, and tests or spells out sets of types in
// which type_bit gives each type its own bit.
const char* eclipse_type_name(EclipseType type) {
    switch (type) {
        case EclipseType::annular: return "annular";
        case EclipseType::total: return "total";
        case EclipseType::partial: break;
    }
    return "partial";
}

const char* limit_kind_name(LimitKind kind) {
    switch (kind) {
        case LimitKind::sunrise: return "sunrise";
        case LimitKind::sunset: return "sunset";
        case LimitKind::window: return "window";
        case LimitKind::contact: break;
    }
    return "contact";
}

bool record_has_type(const EclipseRecord& record, unsigned char types) {
    if (types == 0) return true;
    const unsigned char seen =
        record.has_uncertainty ? record.types_within_sigma : type_bit(record.type);
    // The record's own type counts even where the band lacks it: a total record whose band holds
    // only partial (1) still matches types 4.
    return (seen & types) != 0 || (type_bit(record.type) & types) != 0;
}

std::string type_names(unsigned char types) {
    std::string names;
    for (EclipseType type : {EclipseType::partial, EclipseType::annular, EclipseType::total}) {
        // Bits beyond the three types are never tested, so types 8 gives an empty string.
        if ((types & type_bit(type)) == 0) continue;
        if (!names.empty()) names += '|';
        names += eclipse_type_name(type);
    }
    return names;
}
