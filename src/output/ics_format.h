// The canon as an iCalendar file (RFC 5545) to import into a calendar: one
// event per eclipse from its begin to its end as seen from the site (C1 to
// C4, or the sunrise, sunset or search window that cuts it), in UTC. The
// summary names the type and the magnitude; the description lists the
// contacts in UT and, with --tz or --utc-offset, on that clock; the UID is
// made of the lunation, the site (with its elevation, where it has one)
// and the model, so that a calendar imported twice keeps one event per
// eclipse, and two heights of one place keep theirs apart. DTSTAMP is the
// time the file is made (RFC 5545 3.8.7.2). A --tz zone is named in
// X-WR-TIMEZONE, the calendar clients' property for the calendar's zone.
//
// Dates are proleptic Gregorian, as RFC 5545 requires, with four-digit
// years: the calendar holds eclipses from year 0 on. The command line asks
// for --from 1 or later, since the canon of a year begins with the lunation
// in which the year begins, whose eclipse can fall in the last days of the
// year before, and Julian January 1 of year 1 is Gregorian December 30 of
// year 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canon/eclipse_record.h"
#include "output/run_description.h"

// The first --from of a calendar: every date of its canon has a year of
// four digits, 0000 or later.
inline constexpr int first_ics_year = 1;

// Appends the whole calendar to `out`: lines ended by CRLF, folded at 75
// octets without splitting a UTF-8 character. `made_unix_seconds` is the
// time the file is made, seconds since 1970 January 1, 0h UTC, 0 to the end
// of year 9999 (process/environment.h, file_creation_time), the DTSTAMP of
// every event.
void append_ics(std::string& out, const RunDescription& run,
                const std::vector<EclipseRecord>& eclipses, std::int64_t made_unix_seconds);
