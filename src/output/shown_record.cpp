// An eclipse record's instants on the run's clocks and its saros, once.
#include "output/shown_record.h"

#include <optional>
#include <utility>

#include "output/local_clock.h"
#include "time/time_units.h"

ShownInstant shown_instant(const RunDescription& run, double jd_ut) {
    ShownInstant shown{};
    shown.ut = civil_instant(jd_ut);
    shown.local = shown.ut;
    if (std::optional<ClockReading> clock = clock_reading(run, jd_ut)) {
        shown.offset_seconds = clock->offset_seconds;
        shown.abbreviation = std::move(clock->abbreviation);
        // The clock's reading: the instant moved by whole seconds of offset
        // before it is rounded to the second.
        shown.local = civil_instant(jd_ut + clock->offset_seconds / seconds_per_day);
    }
    return shown;
}

ShownRecord shown_record(const RunDescription& run, const EclipseRecord& record) {
    ShownRecord shown{};
    shown.record = &record;
    shown.local = has_local_clock(run);
    shown.short_of_totality = record.type != EclipseType::total;
    shown.saros = record.saros ? *record.saros : saros_position(record.lunation);
    shown.maximum = shown_instant(run, record.maximum.jd_ut);
    shown.begin = shown_instant(run, record.begin.jd_ut);
    shown.end = shown_instant(run, record.end.jd_ut);
    if (record.central) {
        shown.c2 = shown_instant(run, record.c2.jd_ut);
        shown.c3 = shown_instant(run, record.c3.jd_ut);
    }
    return shown;
}
