// The sites of a run over many places: a grid, a CSV file of named sites,
// and a shard of them.
#include "input/site_list.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "input/angle_text.h"
#include "input/value_text.h"
#include "canon/canon_settings.h"
#include "process/shown_text.h"
#include "time/calendar.h"

namespace {

// Turns the text of a grid, a shard, a date or a sites file into checked values, and reads a CSV
// of sites row by row. Grid axes stay whole numbers over a power of ten, so counting their points
// involves no rounding. For a sites file, open_sites_file reads the header, count_sites checks the
// rows and rewinds, and next_site then yields them again. Underneath, next_line cuts lines from
// the buffer that fill refills, with SitesFile carrying buffer, offsets and line number between
// calls. Regular files are read in blocks and watched for changes, while pipes and devices are
// held whole in memory.
constexpr int most_grid_decimals = 6;

// A signed plain decimal as a whole number and its count of decimals.
struct Decimal {
    std::int64_t digits;  // the value times 10^decimals
    int decimals;
};

// Keeps the decimal exact by collecting its digits in an integer: "-48.140" becomes digits -48140
// with 3 decimals, so trailing zeros count as decimals. The loop takes every character other than
// the point as a digit, which holds only because signed_decimal has accepted the text and
// take_sign has removed the sign.
std::optional<Decimal> decimal_units(std::string_view text) {
    if (!signed_decimal(text)) return std::nullopt;
    bool negative = false;
    bool signed_ = false;
    text = take_sign(text, negative, signed_);
    Decimal d{0, 0};
    bool after_point = false;
    for (char c : text) {
        if (c == '.') {
            after_point = true;
            continue;
        }
        // Counted before the digit is used, so a seventh decimal refuses the text even when it is
        // a zero.
        if (after_point && ++d.decimals > most_grid_decimals) return std::nullopt;
        // At most 3 digits before the point and 6 after (checked below).
        if (d.digits > 1'000'000'000'000) return std::nullopt;
        // The guard above runs before this multiplication, so digits never passes 10^13 + 9 and
        // cannot overflow 64 bits, however long the text is.
        d.digits = d.digits * 10 + (c - '0');
    }
    if (negative) d.digits = -d.digits;
    return d;
}

std::int64_t power_of_ten(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// SOUTH:NORTH:STEP or WEST:EAST:STEP.
std::optional<GridAxis> grid_axis(std::string_view text, double greatest_deg) {
    Decimal parts[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t colon = text.find(':');
        // The first two parts must be followed by a colon and the third must not be, so both "1:2"
        // and "1:2:3:4" are refused here.
        if ((i < 2) == (colon == std::string_view::npos)) return std::nullopt;
        const auto d = decimal_units(text.substr(0, colon));
        if (!d) return std::nullopt;
        parts[i] = *d;
        text = i < 2 ? text.substr(colon + 1) : std::string_view();
    }
    int decimals = 0;
    for (const Decimal& d : parts) decimals = std::max(decimals, d.decimals);
    const std::int64_t scale = power_of_ten(decimals);
    std::int64_t units[3];
    // Brings the three numbers to the finest scale among them. For 47:48:0.25 the scale is 100 and
    // the units are 4700, 4800 and 25.
    for (int i = 0; i < 3; ++i) units[i] = parts[i].digits * power_of_ten(decimals - parts[i].decimals);
    const std::int64_t limit = static_cast<std::int64_t>(greatest_deg) * scale;
    // Equal ends are allowed and give an axis of one point. Refusing a step of zero or less here
    // also keeps the division below from dividing by zero.
    if (units[0] < -limit || units[1] > limit || units[0] > units[1] || units[2] <= 0) {
        return std::nullopt;
    }
    // The division drops any remainder, so the far end is a point only if the steps land on it:
    // 47:48:0.25 gives 100 / 25 + 1 = 5 points, while 0:1:0.3 gives 10 / 3 + 1 = 4 points, the
    // last at 0.9.
    const std::int64_t count = (units[1] - units[0]) / units[2] + 1;
    if (count > static_cast<std::int64_t>(grid_site_limit)) return std::nullopt;
    return GridAxis{units[0], units[2], scale, static_cast<std::size_t>(count)};
}

// Blanks (spaces and tabs) around a field.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The fields of one line (without its line end), RFC 4180; nothing when a
// quoted field is not closed or text follows its closing quote.
std::optional<std::vector<std::string>> csv_fields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    // Each turn reads one field and then steps over its comma. An empty line therefore gives one
    // empty field, and a comma at the end of a line gives a last empty field: "a," has two.
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::string field;
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (true) {
                // The line was already cut at its line feed, so a quoted field cannot run on into
                // the next line; it counts as not closed.
                if (i >= line.size()) return std::nullopt;
                if (line[i] == '"') {
                    // A doubled quote inside quotes stands for one quote character, so "a""b" in
                    // the file yields a"b. A single quote ends the field.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            if (i < line.size() && line[i] != ',') return std::nullopt;
        } else {
            // Without an opening quote, the field runs to the next comma and loses the blanks
            // around it. A quote further in is kept as an ordinary character. Blanks inside a
            // quoted field, by contrast, are kept.
            const std::size_t comma = line.find(',', i);
            const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
            field = std::string(trimmed(line.substr(i, end - i)));
            i = end;
        }
        fields.push_back(std::move(field));
        if (i >= line.size()) return fields;
        ++i;  // the comma
    }
}

std::string line_error(const SitesFile& sites, const std::string& what) {
    return "umbrant: " + shown_text(sites.path) + " line " + std::to_string(sites.line_number) +
           ": " + what;
}

std::string read_error(const SitesFile& sites, const std::string& what) {
    return "umbrant: cannot read " + shown_text(sites.path) + ": " + what;
}

// Bytes asked of the system at a time.
constexpr std::size_t read_block_bytes = 64 * 1024;

// read(2) past interruptions by a signal: the byte count, 0 at the end, -1
// with errno on a failure.
ssize_t read_some(int descriptor, char* into, std::size_t count) {
    ssize_t got = 0;
    do {
        got = read(descriptor, into, count);
    } while (got < 0 && errno == EINTR);
    return got;
}

// What has changed in a regular file since it was opened (its size or its
// modification time), or nothing.
std::string change_of(const SitesFile& sites) {
    // Only a regular file gets past this line, compared with the size and modification time that
    // open_sites_file recorded.
    if (sites.whole_in_memory) return {};  // read once: what it held is what is read
    struct stat now {};
    if (fstat(sites.descriptor.value, &now) != 0) {
        return std::string("it can no longer be examined: ") + std::strerror(errno);
    }
    if (now.st_size != sites.size_bytes) {
        return "its size went from " + std::to_string(sites.size_bytes) + " to " +
               std::to_string(static_cast<std::int64_t>(now.st_size)) + " bytes";
    }
    if (now.st_mtim.tv_sec != sites.modified_s || now.st_mtim.tv_nsec != sites.modified_ns) {
        return "its modification time changed";
    }
    return {};
}

std::string changed_error(const SitesFile& sites, const std::string& what) {
    return "umbrant: " + shown_text(sites.path) + " changed while it was read: " + what;
}

// Waits until the FIFO has bytes to read or its writer has gone (a writer
// that never comes is waited for, as any reader of a FIFO waits).
bool wait_for_writer(int descriptor) {
    // A timeout of -1 waits without end. poll reports a hang-up without being asked for it, so a
    // writer that leaves ends the wait just as arriving bytes do.
    pollfd ready{descriptor, POLLIN, 0};
    int got = 0;
    do {
        got = poll(&ready, 1, -1);
    } while (got < 0 && errno == EINTR);
    return got >= 0;
}

// A stream read whole into `bytes`: to its end, or until a line is longer
// than sites_line_limit (the line is then reported as too long, and what
// follows it is never needed). False, with `error`, past
// sites_stream_limit bytes or on a failed read.
//
// A FIFO is opened without waiting for a writer and read without blocking:
// so a FIFO that is standard input, whose writer has written and gone
// before /dev/stdin is opened anew, is read, where a blocking open would
// wait for a second writer for ever. A read that finds no writer before
// any byte came waits for one.
bool read_stream(SitesFile& sites, bool fifo, std::string& error) {
    std::string& bytes = sites.bytes;
    std::size_t line_start = 0;  // where the line being read began
    bool writer_seen = false;
    while (true) {
        const std::size_t before = bytes.size();
        bytes.resize(before + read_block_bytes);
        const ssize_t got =
            read_some(sites.descriptor.value, bytes.data() + before, read_block_bytes);
        // Cuts the buffer back to what really arrived. A failed read returns -1, which max turns
        // into 0 so that the size is not computed from a negative count.
        bytes.resize(before + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        // A FIFO read without blocking gives EAGAIN when a writer is connected but has sent
        // nothing yet, and 0 when no writer is connected. A 0 counts as waiting only before the
        // first byte and before any wait; otherwise it is the end of the stream.
        const bool waiting = fifo && ((got < 0 && errno == EAGAIN) ||
                                      (got == 0 && bytes.empty() && !writer_seen));
        if (waiting) {
            if (!wait_for_writer(sites.descriptor.value)) {
                error = read_error(sites, std::strerror(errno));
                return false;
            }
            // After one wait, a read of 0 bytes means that the writer came and left without
            // writing. Without this flag such a FIFO would be polled again and again instead of
            // ending as an empty file.
            writer_seen = true;
            continue;
        }
        if (got < 0) {
            error = read_error(sites, std::strerror(errno));
            return false;
        }
        if (got == 0) break;
        if (bytes.size() > sites_stream_limit) {
            error = read_error(sites, "more than " + std::to_string(sites_stream_limit >> 20) +
                                          " MiB from a pipe or a device (save it to a file)");
            return false;
        }
        // Searches only the new block, backwards, for the last line feed, so earlier bytes are not
        // scanned again. Only the unfinished last line is measured below; an overlong line that
        // ended within the block is left to next_line.
        const void* last = memrchr(bytes.data() + before, '\n', static_cast<std::size_t>(got));
        if (last != nullptr) {
            const auto at = static_cast<const char*>(last) - bytes.data();
            line_start = static_cast<std::size_t>(at) + 1;
        }
        // Stopping here leaves more than sites_line_limit bytes of that line in memory, which is
        // what makes next_line answer too_long when it gets there.
        if (bytes.size() - line_start > sites_line_limit) break;
    }
    sites.next_byte = 0;
    sites.held_bytes = bytes.size();
    return true;
}

// With data, at least one unread byte is at next_byte; with failed, the error text has been set.
enum class Fill { data, end, failed };

// Makes bytes[next_byte] the next byte of the file, reading the next block
// of a regular file after checking that the file has not changed.
Fill fill(SitesFile& sites, std::string& error) {
    if (sites.next_byte < sites.held_bytes) return Fill::data;
    if (sites.whole_in_memory) return Fill::end;
    if (const std::string change = change_of(sites); !change.empty()) {
        error = changed_error(sites, change);
        return Fill::failed;
    }
    // buffer_offset is the file position of bytes[0], so it must move on by the old held_bytes
    // before that count is replaced. After a full first block it goes from 0 to 65536. Asking
    // again at the end of the file adds 0.
    sites.buffer_offset += static_cast<std::int64_t>(sites.held_bytes);
    sites.bytes.resize(read_block_bytes);
    const ssize_t got = read_some(sites.descriptor.value, sites.bytes.data(), read_block_bytes);
    if (got < 0) {
        error = read_error(sites, std::strerror(errno));
        return Fill::failed;
    }
    sites.next_byte = 0;
    sites.held_bytes = static_cast<std::size_t>(got);
    return got == 0 ? Fill::end : Fill::data;
}

// A last line without a line feed still counts as a line; end means that not one byte was left.
// For too_long the caller writes the error text, for failed it is already written.
enum class LineRead { line, end, too_long, failed };

// The next line without its line end, into `line`. Reading stops at the
// first byte past sites_line_limit (too_long): the run ends there.
LineRead next_line(SitesFile& sites, std::string& line, std::string& error) {
    line.clear();
    bool any = false;
    while (true) {
        const Fill filled = fill(sites, error);
        if (filled == Fill::failed) return LineRead::failed;
        if (filled == Fill::end) break;
        any = true;
        const char* start = sites.bytes.data() + sites.next_byte;
        const std::size_t held = sites.held_bytes - sites.next_byte;
        const char* end = static_cast<const char*>(std::memchr(start, '\n', held));
        const std::size_t taken = end == nullptr ? held : static_cast<std::size_t>(end - start);
        // Tested before the append, so the line never grows past the limit even when it spans
        // several blocks. The line is counted before returning so that the caller's error names
        // it. A carriage return at the end counts towards the limit too.
        if (line.size() + taken > sites_line_limit) {
            ++sites.line_number;
            return LineRead::too_long;
        }
        line.append(start, taken);
        sites.next_byte += taken;
        if (end != nullptr) {
            ++sites.next_byte;
            break;
        }
    }
    // An empty line and the end of the file both leave the text empty, and only this flag tells
    // them apart. A line feed at the very end of the file starts no further line.
    if (!any) return LineRead::end;
    ++sites.line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return LineRead::line;
}

// Back to the line after the header, for the second pass.
bool rewind_to_first_site(SitesFile& sites, std::string& error) {
    const std::size_t header_line = 1;
    sites.line_number = header_line;
    sites.sites_read = 0;
    if (sites.whole_in_memory) {
        // For a stream the whole content is still in bytes and buffer_offset was never advanced,
        // so the offset serves directly as an index.
        sites.next_byte = static_cast<std::size_t>(sites.first_site_offset);
        return true;
    }
    if (const std::string change = change_of(sites); !change.empty()) {
        error = changed_error(sites, change);
        return false;
    }
    if (lseek(sites.descriptor.value, static_cast<off_t>(sites.first_site_offset), SEEK_SET) < 0) {
        error = read_error(sites, std::strerror(errno));
        return false;
    }
    // The three fields must follow the seek together. Emptying the buffer forces fill to read from
    // the new position; otherwise next_line would go on handing out bytes left from the first
    // pass.
    sites.buffer_offset = sites.first_site_offset;
    sites.next_byte = sites.held_bytes = 0;
    return true;
}

constexpr char header_form[] = "expected a header line name,lat,lon or name,lat,lon,elevation";

// What is wrong with a site's name, for the error line.
std::string name_fault_text(SiteNameFault fault, const std::string& name) {
    const std::string quoted = "the name '" + shown_text(name) + "'";
    switch (fault) {
        case SiteNameFault::none:
            break;
        case SiteNameFault::empty:
            return "the name is empty";
        case SiteNameFault::too_long:
            return "the name is longer than " + std::to_string(longest_site_name) + " bytes";
        case SiteNameFault::not_utf8:
            return quoted + " is not UTF-8";
        case SiteNameFault::control:
            return quoted + " holds a control character";
        case SiteNameFault::invisible:
            return quoted +
                   " holds an invisible character that reorders or hides text (a bidirectional "
                   "control, a zero-width space or the like)";
    }
    return {};
}

}  // namespace

// Splits at the first two dashes after an optional minus, checks each part, and writes the date
// back in one padded form: "987-3-5" becomes "0987-03-05". A third dash ends up in the day and is
// refused there as not a digit.
std::optional<std::string> parse_date(std::string_view text) {
    bool negative = false;
    bool signed_ = false;
    const std::string_view unsigned_text = take_sign(text, negative, signed_);
    const std::size_t first_dash = unsigned_text.find('-');
    const std::size_t second_dash = first_dash == std::string_view::npos
                                        ? std::string_view::npos
                                        : unsigned_text.find('-', first_dash + 1);
    // A leading plus is refused, although take_sign accepts it; only a minus may stand before the
    // year.
    if (second_dash == std::string_view::npos || (signed_ && !negative)) return std::nullopt;
    const std::string_view year_text = unsigned_text.substr(0, first_dash);
    const std::string_view month_text =
        unsigned_text.substr(first_dash + 1, second_dash - first_dash - 1);
    const std::string_view day_text = unsigned_text.substr(second_dash + 1);
    const auto year = whole_number(year_text, 0, latest_canon_year);
    const auto month = whole_number(month_text, 1, 12);
    const auto day = whole_number(day_text, 1, 31);
    // The order of the tests matters: year is dereferenced only after it is known to hold a value.
    // Months and days may have one or two digits, so "003" is refused although its value would
    // fit.
    if (!all_digits(year_text) || !all_digits(month_text) || !all_digits(day_text) || !year ||
        !month || !day || month_text.size() > 2 || day_text.size() > 2 ||
        (negative && (*year > -earliest_canon_year || *year == 0))) {
        return std::nullopt;
    }
    // A day the calendar has: not February 30, nor 1582 October 10 in the
    // reform's gap, nor 1900 February 29 (a Gregorian century); "-0000" is
    // refused above, year 0 has no sign.
    if (!is_civil_date(negative ? -*year : *year, *month, *day)) return std::nullopt;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%04d-%02d-%02d", negative ? "-" : "",
                  static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day));
    return std::string(buffer);
}

std::optional<GridSpec> parse_grid(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const auto latitude = grid_axis(text.substr(0, comma), greatest_latitude_deg);
    const auto longitude = grid_axis(text.substr(comma + 1), greatest_longitude_deg);
    // The product is formed only when both axes parsed, and each is by then at most
    // grid_site_limit. For example, 47:48:0.5,11:12:0.25 has 3 latitudes and 5 longitudes, so 15
    // sites.
    if (!latitude || !longitude || latitude->count * longitude->count > grid_site_limit) {
        return std::nullopt;
    }
    return GridSpec{*latitude, *longitude};
}

// Computes each point from the start rather than by adding steps, so no error builds up along the
// axis. With first_units 4700, step_units 25 and scale 100, point 1 is 4725 / 100 = 47.25. The
// index is not checked against the axis's count.
double grid_value(const GridAxis& axis, std::size_t i) {
    // Both whole numbers are exact doubles, and the division is correctly
    // rounded: the double nearest the decimal, as reading its text gives.
    return static_cast<double>(axis.first_units + static_cast<std::int64_t>(i) * axis.step_units) /
           static_cast<double>(axis.scale);
}

// The index counts from 0 and must be below the count: with four shards, 0/4 is the first, 3/4 the
// last, and 4/4 is refused. Neither number may carry a sign.
std::optional<ShardSpec> parse_shard(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view index = text.substr(0, slash);
    const std::string_view count = text.substr(slash + 1);
    if (!all_digits(index) || !all_digits(count)) return std::nullopt;
    const auto i = whole_number(index, 0, static_cast<std::int32_t>(shard_count_limit) - 1);
    const auto n = whole_number(count, 1, static_cast<std::int32_t>(shard_count_limit));
    if (!i || !n || *i >= *n) return std::nullopt;
    return ShardSpec{static_cast<std::size_t>(*i), static_cast<std::size_t>(*n)};
}

// Neighbouring shards compute their common bound with the same formula, so the shards cover the
// sites without gap or overlap. Ten sites in four shards have the bounds 0, 2, 5, 7 and 10, so
// sizes 2, 3, 2 and 3. With more shards than sites some spans are empty. The shard's count must
// not be 0.
SiteSpan shard_sites(std::size_t site_count, const ShardSpec& shard) {
    // At most grid_site_limit sites times shard_count_limit: no overflow.
    const auto bound = [&](std::size_t i) {
        return static_cast<std::size_t>(static_cast<std::uint64_t>(i) * site_count / shard.count);
    };
    return SiteSpan{bound(shard.index), bound(shard.index + 1)};
}

SiteNameFault site_name_fault(std::string_view name) {
    if (name.empty()) return SiteNameFault::empty;
    if (name.size() > longest_site_name) return SiteNameFault::too_long;
    switch (text_fault(name)) {
        case TextFault::none:
            return SiteNameFault::none;
        case TextFault::not_utf8:
            return SiteNameFault::not_utf8;
        case TextFault::control:
            return SiteNameFault::control;
        case TextFault::invisible:
            return SiteNameFault::invisible;
    }
    // Reached only if text_fault returns a value outside the cases above; the name is then refused
    // rather than accepted.
    return SiteNameFault::not_utf8;
}

// Leaving -1 behind gives the descriptor a single owner, so it is closed once and not by both
// objects.
OwnedDescriptor::OwnedDescriptor(OwnedDescriptor&& other) noexcept
    : value(std::exchange(other.value, -1)) {}

// Closes the descriptor held so far before taking the other, which close_sites_file relies on when
// it assigns an empty one. The self-check keeps an object assigned to itself from closing the
// descriptor it goes on holding.
OwnedDescriptor& OwnedDescriptor::operator=(OwnedDescriptor&& other) noexcept {
    if (this != &other) {
        if (value >= 0) close(value);
        value = std::exchange(other.value, -1);
    }
    return *this;
}

OwnedDescriptor::~OwnedDescriptor() {
    // Descriptor 0 is a valid one, so only negative values mean that nothing is held.
    if (value >= 0) close(value);
}


bool open_sites_file(const std::string& path, SitesFile& sites, std::string& error) {
    sites = SitesFile{};
    sites.path = path;
    // Not blocking: a FIFO is not waited for here (read_stream waits), and
    // the other kinds of file are made blocking again below.
    sites.descriptor.value = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (sites.descriptor.value < 0) {
        error = read_error(sites, std::strerror(errno));
        return false;
    }
    struct stat status {};
    if (fstat(sites.descriptor.value, &status) != 0) {
        error = read_error(sites, std::strerror(errno));
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        error = read_error(sites, std::strerror(EISDIR));
        return false;
    }
    if (S_ISREG(status.st_mode)) {
        // These three values are what change_of later compares with, so they are taken before the
        // first byte is read.
        sites.size_bytes = static_cast<std::int64_t>(status.st_size);
        sites.modified_s = static_cast<std::int64_t>(status.st_mtim.tv_sec);
        sites.modified_ns = status.st_mtim.tv_nsec;
    } else if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode) || S_ISSOCK(status.st_mode)) {
        // A pipe or device cannot be rewound, so it is kept in memory for the second pass that
        // count_sites prepares.
        sites.whole_in_memory = true;
        const bool fifo = S_ISFIFO(status.st_mode);
        // A FIFO stays non-blocking because read_stream handles EAGAIN for it alone; for a device
        // or socket that answer would end the reading as an error.
        if (!fifo && fcntl(sites.descriptor.value, F_SETFL,
                           fcntl(sites.descriptor.value, F_GETFL) & ~O_NONBLOCK) != 0) {
            error = read_error(sites, std::strerror(errno));
            return false;
        }
        if (!read_stream(sites, fifo, error)) return false;
    } else {
        error = read_error(sites, "not a regular file, a pipe or a character device");
        return false;
    }
    std::string line;
    switch (next_line(sites, line, error)) {
        case LineRead::failed:
            return false;
        case LineRead::end:
            error = "umbrant: " + shown_text(path) + " is empty: " + header_form;
            return false;
        case LineRead::too_long:
            error = line_error(sites, "longer than " + std::to_string(sites_line_limit) +
                                          " bytes: " + header_form);
            return false;
        case LineRead::line:
            break;
    }
    // Taken right after the header line was consumed, from file positions rather than the line's
    // text, so removing the byte order mark below does not shift it. For a header "name,lat,lon"
    // with a line feed and no mark it is 13.
    sites.first_site_offset = sites.buffer_offset + static_cast<std::int64_t>(sites.next_byte);
    // A byte order mark before the header, as some spreadsheets write it.
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    const auto fields = csv_fields(line);
    if (!fields) {
        error = line_error(sites, header_form);
        return false;
    }
    sites.column_count = fields->size();
    for (std::size_t i = 0; i < fields->size(); ++i) {
        const std::string& name = (*fields)[i];
        int* column = name == "name" ? &sites.name_column
                      : name == "lat" ? &sites.latitude_column
                      : name == "lon" ? &sites.longitude_column
                      : name == "elevation" ? &sites.elevation_column
                                          : nullptr;
        // A negative column means not seen yet. The columns may come in any order, but each at
        // most once and spelled exactly as above; elevation is the only one that may be left out.
        if (column == nullptr || *column >= 0) {
            error = line_error(sites, (column == nullptr ? "unknown column '" : "column twice '") +
                                          shown_text(name) + "': " + header_form);
            return false;
        }
        *column = static_cast<int>(i);
    }
    for (const auto& [column, name] : {std::pair{sites.name_column, "name"},
                                       std::pair{sites.latitude_column, "lat"},
                                       std::pair{sites.longitude_column, "lon"}}) {
        if (column < 0) {
            error = line_error(sites, std::string("no column '") + name + "': " + header_form);
            return false;
        }
    }
    return true;
}

std::optional<NamedSite> next_site(SitesFile& sites, std::string& error) {
    // An empty result means either the end of the file or a failure. Callers tell them apart by
    // whether error is empty, so text from an earlier call must not remain.
    error.clear();
    std::string line;
    while (true) {
        switch (next_line(sites, line, error)) {
            case LineRead::failed:
                return std::nullopt;
            case LineRead::too_long:
                error = line_error(sites, "longer than " + std::to_string(sites_line_limit) +
                                              " bytes");
                return std::nullopt;
            case LineRead::end:
                // site_count is set only after a complete first pass, so this check works in the
                // second pass alone. It reports a file that now holds fewer sites instead of
                // letting the run end early as if it were complete.
                if (sites.site_count && sites.sites_read < *sites.site_count) {
                    std::string change = change_of(sites);
                    if (change.empty()) {
                        change = "it ends after " + std::to_string(sites.sites_read) +
                                 " sites, it had " + std::to_string(*sites.site_count);
                    }
                    error = changed_error(sites, change);
                }
                return std::nullopt;
            case LineRead::line:
                break;
        }
        // Blank lines are skipped but have already been counted, so later errors still name the
        // right line of the file.
        if (trimmed(line).empty()) continue;
        const auto fields = csv_fields(line);
        if (!fields) {
            error = line_error(sites, "a quoted field is not closed by a quote before the comma");
            return std::nullopt;
        }
        // This must come before the lookups below: the column indexes were taken from the header
        // and are within range only for a row with as many fields.
        if (fields->size() != sites.column_count) {
            error = line_error(sites, std::to_string(fields->size()) + " fields, the header has " +
                                          std::to_string(sites.column_count));
            return std::nullopt;
        }
        NamedSite site{(*fields)[static_cast<std::size_t>(sites.name_column)], 0.0, 0.0, {}};
        if (const SiteNameFault fault = site_name_fault(site.name); fault != SiteNameFault::none) {
            error = line_error(sites, name_fault_text(fault, site.name));
            return std::nullopt;
        }
        const std::string& lat = (*fields)[static_cast<std::size_t>(sites.latitude_column)];
        const std::string& lon = (*fields)[static_cast<std::size_t>(sites.longitude_column)];
        // The lines below name the site's limits.
        static_assert(greatest_latitude_deg == 90.0 && greatest_longitude_deg == 180.0);
        static_assert(lowest_elevation_m == -500.0 && highest_elevation_m == 9000.0);
        const auto latitude = angle(lat, 'N', 'S', greatest_latitude_deg);
        if (!latitude) {
            error = line_error(sites, "invalid lat '" + shown_text(lat) +
                                          "': expected degrees north from -90 to 90, as 48.14, "
                                          "48.14N, 33.9S or 48:08:24N");
            return std::nullopt;
        }
        const auto longitude = angle(lon, 'E', 'W', greatest_longitude_deg);
        if (!longitude) {
            error = line_error(sites, "invalid lon '" + shown_text(lon) +
                                          "': expected degrees EAST from -180 to 180, as 11.58, "
                                          "11.58E, 74W or 74:00:36W");
            return std::nullopt;
        }
        // -0 read as 0, as the command line reads it: the rows echo the values.
        site.latitude_deg = *latitude + 0.0;
        site.longitude_east_deg = *longitude + 0.0;
        // An empty elevation field is accepted and treated like a file without that column:
        // elevation_m stays as it was initialised above.
        if (sites.elevation_column >= 0 &&
            !(*fields)[static_cast<std::size_t>(sites.elevation_column)].empty()) {
            const std::string& text = (*fields)[static_cast<std::size_t>(sites.elevation_column)];
            const auto elevation = signed_decimal(text);
            if (!elevation || *elevation < lowest_elevation_m || *elevation > highest_elevation_m) {
                error = line_error(sites, "invalid elevation '" + shown_text(text) +
                                              "': expected metres from -500 to 9000");
                return std::nullopt;
            }
            site.elevation_m = *elevation + 0.0;
        }
        // Counted only once every field has passed, so sites_read is the number of sites handed
        // out since the last rewind or opening.
        ++sites.sites_read;
        return site;
    }
}

void close_sites_file(SitesFile& sites) { sites.descriptor = OwnedDescriptor{}; }

std::optional<std::size_t> count_sites(SitesFile& sites, std::string& error) {
    // Turns off the comparison at the end of the file in next_site, since no count is known during
    // this pass.
    sites.site_count.reset();
    std::size_t count = 0;
    while (next_site(sites, error)) ++count;
    // Tested before the count, so that a bad first row is reported as such and not as a file
    // without sites.
    if (!error.empty()) return std::nullopt;
    if (count == 0) {
        const std::size_t header_line = 1;
        sites.line_number = header_line;
        error = line_error(sites, "no site after the header");
        return std::nullopt;
    }
    if (!rewind_to_first_site(sites, error)) return std::nullopt;
    // Set only after the rewind succeeded. From here on, next_site starts again at the first site
    // and checks its total against this count.
    sites.site_count = count;
    return count;
}
