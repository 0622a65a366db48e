// The coastline reader's answer from its child process to the parent:
// written by the child, checked by the parent before it is used.
#include "input/coast_answer.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The child's answer, in this machine's byte order (both ends are this
// program): a tag, then either
//   lines:   u64 count, and per line u64 points and points x (longitude,
//            latitude) as doubles, then the end tag;
//   problem: u64 length and that many bytes of text, then the end tag.
constexpr char lines_tag[8] = {'U', 'M', 'C', 'O', 'A', 'S', 'T', 'L'};
constexpr char problem_tag[8] = {'U', 'M', 'C', 'O', 'A', 'S', 'T', 'P'};
constexpr char end_tag[8] = {'U', 'M', 'C', 'O', 'A', 'S', 'T', 'E'};
constexpr std::size_t tag_bytes = sizeof lines_tag;
constexpr std::size_t point_bytes = 2 * sizeof(double);
// A problem's text is one short line.
constexpr std::size_t problem_text_limit = 200;
// How far a point may lie outside the bounds of read_gshhg_lines, degrees:
// the sum of a bin's corner and an offset of 65535/65535 of its size may
// round past its edge.
constexpr double bound_slack_deg = 1e-9;
constexpr double largest_bin_deg = 180.0;
constexpr double pole_deg = 90.0;

void append_u64(std::string& out, std::uint64_t value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void append_double(std::string& out, double value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

std::string coast_lines_answer(const std::vector<MapLine>& lines) {
    std::string out(lines_tag, tag_bytes);
    append_u64(out, lines.size());
    for (const MapLine& line : lines) {
        append_u64(out, line.size());
        for (const MapPoint& p : line) {
            append_double(out, p.longitude_deg);
            append_double(out, p.latitude_deg);
        }
    }
    out.append(end_tag, tag_bytes);
    return out;
}

std::string coast_problem_answer(const std::string& problem) {
    std::string out(problem_tag, tag_bytes);
    const std::string text = problem.substr(0, problem_text_limit);
    append_u64(out, text.size());
    out += text;
    out.append(end_tag, tag_bytes);
    return out;
}

namespace {

// Reads the answer back, every length checked against what is left of it.
struct AnswerReader {
    const std::string& bytes;
    std::size_t at = 0;

    bool take(void* out, std::size_t size) {
        if (bytes.size() - at < size) return false;
        std::memcpy(out, bytes.data() + at, size);
        at += size;
        return true;
    }
    bool tag(const char (&expected)[tag_bytes]) {
        if (bytes.size() - at < tag_bytes || std::memcmp(bytes.data() + at, expected, tag_bytes) != 0) {
            return false;
        }
        at += tag_bytes;
        return true;
    }
    std::size_t left() const { return bytes.size() - at; }
};

bool within_bounds(const MapPoint& p, const CoastBox& box) {
    return std::isfinite(p.longitude_deg) && std::isfinite(p.latitude_deg) &&
           std::fabs(p.latitude_deg) <= pole_deg + bound_slack_deg &&
           p.longitude_deg >= box.west_deg - largest_bin_deg - bound_slack_deg &&
           p.longitude_deg <= box.east_deg + largest_bin_deg + bound_slack_deg;
}

}  // namespace

bool decode_coast_answer(const std::string& bytes, const CoastBox& box, std::vector<MapLine>& lines,
                   std::string& reason) {
    AnswerReader in{bytes};
    std::uint64_t count = 0;
    const char* const malformed = "its reader gave a malformed answer";
    if (in.tag(problem_tag)) {
        if (!in.take(&count, sizeof count) || count > problem_text_limit ||
            in.left() != count + tag_bytes) {
            reason = malformed;
            return false;
        }
        reason = bytes.substr(in.at, count);
        in.at += count;
        if (!in.tag(end_tag)) reason = malformed;
        return false;
    }
    reason = malformed;
    if (!in.tag(lines_tag) || !in.take(&count, sizeof count)) return false;
    std::vector<MapLine> read;
    for (std::uint64_t l = 0; l < count; ++l) {
        std::uint64_t points = 0;
        if (!in.take(&points, sizeof points) || points < 2 || points > in.left() / point_bytes) {
            return false;
        }
        MapLine line(points);
        for (MapPoint& p : line) {
            in.take(&p.longitude_deg, sizeof p.longitude_deg);
            in.take(&p.latitude_deg, sizeof p.latitude_deg);
            if (!within_bounds(p, box)) {
                reason = "its reader gave a point outside the map's bins";
                return false;
            }
        }
        read.push_back(std::move(line));
    }
    if (!in.tag(end_tag) || in.left() != 0) return false;
    lines = std::move(read);
    reason.clear();
    return true;
}

