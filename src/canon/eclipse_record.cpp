#include "canon/eclipse_record.h"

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
