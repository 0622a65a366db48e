// The fields of one eclipse in the machine-readable outputs (CSV columns,
// JSON members): names in snake_case with the unit in the name, values
// already formatted with fixed decimals and '.' as the decimal point.
// README.md ("CSV and JSON fields") lists them with their meaning.
#pragma once

#include <string>
#include <vector>

#include "canon/eclipse_record.h"
#include "output/run_description.h"

enum class FieldKind : unsigned char {
    text,    // a word, a date or a clock time: quoted in JSON
    number,  // a decimal number as written: bare in JSON
    empty,   // no value (not central, no uncertainty): empty in CSV, null in JSON
};

struct EclipseField {
    const char* name;
    FieldKind kind;
    std::string value;  // empty for FieldKind::empty
};

// Every field of `record`, in column order. The set of fields depends on
// the run only: the modern model's uncertainty fields when run.model is
// modern, the local times when run.utc_offset_minutes is set; so every
// eclipse of a run has the same names in the same order.
//
// `date`, `weekday` and `date_local` are those of greatest eclipse rounded
// to the second, as `max_time_ut` and `max_time_local` beside them (the
// text report rounds its date and time to the minute: 23:59:47 UT is its
// next day's 00:00).
// Times: "HH:MM:SS" rounded to the second, preceded by the date
// ("YYYY-MM-DD HH:MM:SS") when it falls on another day than the eclipse's
// date on that clock (`date` for UT, `date_local` for the offset).
std::vector<EclipseField> eclipse_fields(const RunDescription& run,
                                         const EclipseRecord& record);

// The names alone, in the same order (the CSV header), for any run.
std::vector<const char*> eclipse_field_names(const RunDescription& run);
