// Finding, loading and checking an IANA zone's rules before the canon.
#include "output/zone_rules.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <absl/time/time.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "input/nearest_name.h"
#include "process/shown_text.h"

namespace {

// The database's folder, as Abseil finds it.
std::string zone_folder() {
    const char* folder = std::getenv("TZDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/usr/share/zoneinfo";
}

bool name_byte(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '+' || c == '-' || c == '.' || c == '/';
}

bool well_formed(std::string_view name) {
    if (name.empty() || name.size() > longest_zone_name) return false;
    for (char c : name) {
        if (!name_byte(c)) return false;
    }
    // Components: none empty ("a//b", "/etc", "a/"), none beginning with '.'
    // (".", "..", hidden files).
    std::size_t start = 0;
    while (true) {
        const std::size_t end = name.find('/', start);
        const std::string_view part =
            name.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty() || part.front() == '.') return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

bool machine_dependent(std::string_view name) {
    return name == "localtime" || name == "posixrules" || name == "Factory" ||
           name.starts_with("right/") || name.starts_with("posix/") || name.starts_with("/");
}

ZoneCheck refused(ZoneRefusal why, std::string detail = {}) {
    return ZoneCheck{why, std::move(detail), std::nullopt};
}

// The file of `name`: a regular file of at most largest_zone_file_bytes,
// opened without waiting (O_NONBLOCK: a FIFO without a writer does not
// block the open). Empty when fine, else what is wrong.
std::string file_problem(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return "cannot open " + shown_text(path) + ": " + std::strerror(errno);
    struct stat status {};
    const int stat_result = fstat(fd, &status);
    const int stat_error = errno;
    close(fd);
    if (stat_result != 0) return "cannot read " + shown_text(path) + ": " + std::strerror(stat_error);
    if (S_ISDIR(status.st_mode)) return shown_text(path) + " is a directory";
    if (!S_ISREG(status.st_mode)) return shown_text(path) + " is not a regular file";
    if (status.st_size > largest_zone_file_bytes) {
        return shown_text(path) + " is " + std::to_string(status.st_size) +
               " bytes long, more than a zone file's " + std::to_string(largest_zone_file_bytes);
    }
    return "";
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// First and last instants checked: 1 January of year -1000 and 1 January
// of 4001, 0h UT (proleptic Gregorian, as Abseil counts).
constexpr long long first_checked_unix_seconds = -93755635200LL;
constexpr long long last_checked_unix_seconds = 64092211200LL;
// More periods than any zone has in those years (a zone with summer time
// since 1916 has about 4,200); a bound so that a crafted file cannot loop.
constexpr int most_periods_checked = 20000;

// The offset and abbreviation of the period in force at `t`; empty when
// within bounds, else what is wrong.
std::string period_problem(const absl::TimeZone& zone, absl::Time t) {
    const absl::TimeZone::CivilInfo info = zone.At(t);
    if (info.offset > greatest_zone_offset_seconds || info.offset < -greatest_zone_offset_seconds) {
        return "an offset of " + std::to_string(info.offset) + " s from UT";
    }
    if (!sane_zone_abbreviation(info.zone_abbr)) {
        return "the abbreviation '" + shown_text(info.zone_abbr) + "'";
    }
    return "";
}

// Every period from year -1000 to 4000 within bounds; empty when so.
std::string rules_problem(const absl::TimeZone& zone) {
    absl::Time t = absl::FromUnixSeconds(first_checked_unix_seconds);
    const absl::Time last = absl::FromUnixSeconds(last_checked_unix_seconds);
    std::string problem = period_problem(zone, t);
    for (int periods = 0; problem.empty() && periods < most_periods_checked; ++periods) {
        absl::TimeZone::CivilTransition change;
        if (!zone.NextTransition(t, &change)) return "";
        // The instant of the change, from its civil times: a gap's first
        // skipped time, a fold's first repeated time, else the civil time
        // after it (the offset kept, the abbreviation changed).
        const absl::TimeZone::TimeInfo before = zone.At(change.from);
        const absl::TimeZone::TimeInfo after = zone.At(change.to);
        absl::Time at = after.pre;
        if (before.kind == absl::TimeZone::TimeInfo::SKIPPED) at = before.trans;
        else if (after.kind == absl::TimeZone::TimeInfo::REPEATED) at = after.trans;
        if (at <= t) return "transitions out of order";
        if (at > last) return "";
        t = at;
        problem = period_problem(zone, t);
    }
    return problem.empty() ? "more than " + std::to_string(most_periods_checked) + " periods"
                           : problem;
}

}  // namespace

bool sane_zone_abbreviation(std::string_view abbreviation) {
    const std::size_t n = abbreviation.size();
    if (n == 0) return false;
    if (abbreviation[0] == '+' || abbreviation[0] == '-') {
        if (n != 3 && n != 5 && n != 7) return false;
        for (std::size_t i = 1; i < n; ++i) {
            if (!is_digit(abbreviation[i])) return false;
        }
        return true;
    }
    if (n < 3 || n > 6) return false;
    for (char c : abbreviation) {
        if (!is_letter(c)) return false;
    }
    return true;
}

std::vector<std::string> known_zone_names() {
    // tzdata.zi, the database's source in zic's compact form: "Z NAME ..."
    // for a zone, "L TARGET NAME" for a link.
    std::vector<std::string> names;
    std::ifstream list(zone_folder() + "/tzdata.zi");
    std::string line;
    while (list && std::getline(list, line)) {
        if (line.size() < 3 || line[1] != ' ' || (line[0] != 'Z' && line[0] != 'L')) continue;
        std::size_t start = 2;
        if (line[0] == 'L') {
            start = line.find(' ', start);
            if (start == std::string::npos) continue;
            ++start;
        }
        const std::size_t end = line.find(' ', start);
        std::string name = line.substr(start, end == std::string::npos ? end : end - start);
        if (!well_formed(name) || machine_dependent(name)) continue;
        names.push_back(std::move(name));
    }
    return names;
}

ZoneCheck check_time_zone(std::string_view name) {
    if (machine_dependent(name)) return refused(ZoneRefusal::machine_dependent);
    if (!well_formed(name)) return refused(ZoneRefusal::malformed);
    const std::vector<std::string> known = known_zone_names();
    const std::string zone(name);
    const std::string path = zone_folder() + "/" + zone;
    // Where the database lists its names, a name must be one of them (a
    // file such as zone1970.tab or leapseconds is no zone); without the
    // list, a name is known when its file exists.
    bool listed = false;
    for (const std::string& k : known) listed = listed || k == zone;
    struct stat status {};
    if (known.empty() ? lstat(path.c_str(), &status) != 0 : !listed) {
        ZoneCheck unknown = refused(ZoneRefusal::unknown);
        unknown.suggestion = nearest_name(zone, known, true);
        return unknown;
    }
    // UTC is Abseil's own, not read from a file.
    if (zone != "UTC") {
        const std::string problem = file_problem(path);
        if (!problem.empty()) return refused(ZoneRefusal::unreadable, problem);
    }
    absl::TimeZone loaded;
    // Abseil gives UTC, and false, for a file it cannot load.
    if (!absl::LoadTimeZone(zone, &loaded)) {
        return refused(ZoneRefusal::damaged, shown_text(path) + " does not load as a zone file");
    }
    const std::string problem = rules_problem(loaded);
    if (!problem.empty()) {
        return refused(ZoneRefusal::damaged, shown_text(path) + " gives " + problem);
    }
    return refused(ZoneRefusal::none);
}

std::string zone_refusal_line(std::string_view name, const ZoneCheck& check,
                              const char* accepted_form) {
    if (check.refusal == ZoneRefusal::none) return "";
    std::string shown = shown_text(name.substr(0, longest_zone_name));
    if (name.size() > longest_zone_name) {
        shown += "...' (" + std::to_string(name.size()) + " bytes";
        shown += ")";
    } else {
        shown += "'";
    }
    const std::string invalid = "umbrant: invalid --tz '" + shown + ": expected " + accepted_form;
    switch (check.refusal) {
        case ZoneRefusal::malformed: return invalid;
        case ZoneRefusal::machine_dependent:
            return invalid + " (this name gives this machine's own setting, not a zone of the "
                             "database)";
        case ZoneRefusal::unknown:
            return check.suggestion ? invalid + "; did you mean " + *check.suggestion + "?"
                                    : invalid;
        case ZoneRefusal::unreadable:
        case ZoneRefusal::damaged:
            return "umbrant: --tz " + shown_text(name) + ": the zone's file cannot be used: " +
                   check.detail;
        case ZoneRefusal::none: break;
    }
    return "";
}
