// An IANA time zone's rules, found, loaded and checked while the options
// are read, so that a zone the canon could not use is refused before the
// work starts.
//
// The rules come from the system's compiled database (/usr/share/zoneinfo,
// or the folder the TZDIR environment variable names, as Abseil's
// time-zone library reads it; tests point TZDIR at a private folder). A
// zone's file lists its transitions and ends with a POSIX rule
// ("CET-1CEST,M3.5.0,M10.5.0/3") that Abseil applies after the last one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Why a name is not a zone the canon can use.
enum class ZoneRefusal : unsigned char {
    none,               // a known zone, loaded, every period within bounds
    malformed,          // not the shape of an IANA name: empty, longer than
                        // longest_zone_name bytes, a byte outside A-Z a-z
                        // 0-9 _ + - . /, a component empty or starting with '.'
    machine_dependent,  // names this machine's own setting or tree:
                        // "localtime", "posixrules", "Factory", "right/...",
                        // "posix/..." and absolute paths
    unknown,            // well formed, but the database has no such zone
    unreadable,         // its file is not a regular file, too long, or cannot
                        // be opened
    damaged,            // its file does not load as a zone, or a period's
                        // offset or abbreviation is out of bounds
};

// The longest name taken, bytes; the longest IANA name
// (America/Argentina/ComodRivadavia) has 32.
inline constexpr std::size_t longest_zone_name = 64;
// The largest zone file read, bytes; the largest of the database is under
// 4 kB (America/Santiago's 64-bit data with its rule).
inline constexpr long long largest_zone_file_bytes = 256 * 1024;
// The greatest offset from UT accepted, seconds (26 h: the database's
// widest is +14 h, its historical extremes about ±15 h).
inline constexpr int greatest_zone_offset_seconds = 26 * 3600;

struct ZoneCheck {
    ZoneRefusal refusal;
    std::string detail;                     // unreadable, damaged: what is wrong,
                                            // naming the file; text from the file
                                            // or the name is already escaped
    std::optional<std::string> suggestion;  // unknown: the nearest known name
                                            // (case ignored), if one is near
};

// Checks the zone `name` as --tz takes it ("Europe/Berlin"; not "lmt",
// which the caller handles). For a name the database lists, opens its file
// without blocking (a FIFO is refused, never waited on), loads it with
// Abseil and walks every period from year -1000 to 4000: each offset within
// ±greatest_zone_offset_seconds, each abbreviation 3 to 6 ASCII letters
// ("CEST", "LMT", "ChST") or a sign and 2, 4 or 6 digits ("+03", "-0330").
// Takes about a millisecond for a zone with summer time.
ZoneCheck check_time_zone(std::string_view name);

// The names the database lists (its tzdata.zi: zones and links), but
// "Factory" and "posixrules"; empty when the list cannot be read.
std::vector<std::string> known_zone_names();

// True when `abbreviation` is one a period may carry (see check_time_zone).
bool sane_zone_abbreviation(std::string_view abbreviation);

// The error line for a --tz value that `check` refused ("" when it
// accepted it), starting "umbrant: ": the value echoed escaped and, beyond
// longest_zone_name bytes, cut there with its length said; `accepted_form`
// ("an IANA time zone ...") for a name that is not one; the nearest known
// name for an unknown one ("...; did you mean Europe/Berlin?"); the file
// and what is wrong with it for a zone that is known but cannot be used.
std::string zone_refusal_line(std::string_view name, const ZoneCheck& check,
                              const char* accepted_form);
