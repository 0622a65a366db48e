// Values as the outputs for people write them: numbers the same way on
// every machine, the site, the years and durations. The table, the calendar
// and the SVG pictures share them.
#pragma once

#include <string>

#include "ephem/observer_site.h"

// Appends `value` with `decimals` digits after the point (0 to 6), in the C
// locale's form whatever the process locale, and never as "-0" or "-0.0".
void append_fixed(std::string& out, double value, int decimals);

// The same as a string.
std::string fixed_text(double value, int decimals);

// True when `value` written with `decimals` digits (0 to 6) after the point
// reads `bound` or more: 0.99996 to four decimals reads 1.
bool reads_at_least(double value, double bound, int decimals);

// `value` as fixed_text writes it, for a value known to fall short of
// `bound` (a partial or annular phase's magnitude short of 1, its
// obscuration short of 100 %): where the decimals would round it to the
// bound or past it, the largest number of `decimals` digits below the
// bound instead, so that a partial eclipse's 0.99996 reads "0.9999", never
// totality's "1.0000". Rounded toward the boundary it may not cross.
std::string fixed_short_of(double value, double bound, int decimals);

// A magnitude, or a fraction of the Sun's disc covered (0 to 1), with
// `decimals`: below 1, or wherever `short_of_one` says it is a partial or
// annular eclipse's, it never reads 1 or more (fixed_short_of).
std::string fraction_text(double value, int decimals, bool short_of_one);

// The fraction of the Sun's disc covered as a percentage with `decimals`:
// "78.1"; below 1, or where `short_of_one`, never "100.0".
std::string percent_text(double fraction, int decimals, bool short_of_one);

// A direction (an azimuth or a position angle, 0 to below 360 degrees) as
// fixed_text writes it, where one that rounds to a full turn at `decimals`
// is 0, the same direction: 359.996 to two decimals is "0.00".
std::string direction_text(double degrees, int decimals);

// The site as a reader of maps writes it, from the dialogue's west-positive
// longitude: "48.14° N, 11.58° E", and ", 520 m" when it has a height. As
// in the report, -0.0 and 0 read as north and west.
std::string site_text(const ObserverSite& site);

// The site with its name when the run has one, "Munich (48.14° N, 11.58° E)",
// or its place alone; the name as given (each format escapes it).
std::string site_label(const std::string& site_name, const ObserverSite& site);

// An astronomical year with a true minus sign (U+2212): "1999", "0", "−584".
std::string year_text(int year);

// A duration of seconds to a tenth: "2 min 16.3 s", or "43.2 s" under a
// minute.
std::string duration_text(double seconds);
