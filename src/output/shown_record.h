// What the writers show of one eclipse record beside its values, worked out
// once per record: each instant's civil date and clock time to the second,
// in UT and on the run's clock (the offset and abbreviation in force at that
// instant), and the record's saros. The table, CSV, JSON, SVG and calendar
// format these; none of them converts an instant or counts a saros itself.
// (The text report keeps its own minutes: report_row.h.)
#pragma once

#include <string>

#include "canon/eclipse_record.h"
#include "eclipse/saros.h"
#include "output/run_description.h"
#include "time/civil_instant.h"

// One instant as shown.
struct ShownInstant {
    CivilInstant ut;           // UT date and time, rounded to the second
    CivilInstant local;        // the same on the run's clock: the instant
                               // moved by the offset in force then, rounded
                               // to the second; equal to `ut` without a clock
    int offset_seconds;        // that offset, east of Greenwich positive;
                               // 0 without a clock
    std::string abbreviation;  // of the clock then: "CEST", "LMT",
                               // "UTC+02:00"; empty without a clock
};

struct ShownRecord {
    const EclipseRecord* record;  // the record shown (not owned)
    bool local;                   // the run has a local clock (has_local_clock)
    bool short_of_totality;       // partial or annular at greatest eclipse: its
                                  // magnitude and obscuration are below 1 and
                                  // never shown as totality's (fraction_text)
    SarosPosition saros;          // saros_position(record->lunation)
    ShownInstant maximum;
    ShownInstant begin;
    ShownInstant end;
    ShownInstant c2;              // valid when record->central
    ShownInstant c3;
};

// The instant `jd_ut` (Julian Day, UT, within the years of calendar.h and,
// for a zone, of local_clock.h) as shown by `run`: UT, and on the run's
// clock when it has one.
ShownInstant shown_instant(const RunDescription& run, double jd_ut);

// The record as shown by `run`. The result points at `record`, which must
// outlive it. The saros is counted for every record, so a writer that shows
// no saros can still take it.
ShownRecord shown_record(const RunDescription& run, const EclipseRecord& record);
