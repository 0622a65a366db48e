// Zone files written for tests, in the form zic writes (RFC 8536, version
// 2), so that a test can damage one field at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zone_files {

// A zone file in the form zic writes (RFC 8536, version 2): the 32-bit
// block, the 64-bit block with the same data, and the closing rule.
struct LocalTimeType {
    std::int32_t offset_seconds;
    bool dst;
    std::uint8_t abbreviation_index;
};

struct ZoneFile {
    std::vector<std::int64_t> transitions;  // Unix seconds
    std::vector<std::uint8_t> type_indices;
    std::vector<LocalTimeType> types;
    std::string abbreviations;  // NUL-terminated names, one after another
    std::string rule;           // POSIX TZ string after the last transition
};

inline void put_be(std::string& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

inline std::string block(const ZoneFile& z, int time_bytes, std::int32_t type_count) {
    std::string out = "TZif2";
    out += std::string(15, '\0');
    for (std::uint32_t count : {0u, 0u, 0u, static_cast<std::uint32_t>(z.transitions.size()),
                                static_cast<std::uint32_t>(type_count),
                                static_cast<std::uint32_t>(z.abbreviations.size())}) {
        put_be(out, count, 4);
    }
    for (std::int64_t t : z.transitions) put_be(out, static_cast<std::uint64_t>(t), time_bytes);
    for (std::uint8_t i : z.type_indices) out += static_cast<char>(i);
    for (const LocalTimeType& t : z.types) {
        put_be(out, static_cast<std::uint32_t>(t.offset_seconds), 4);
        out += static_cast<char>(t.dst ? 1 : 0);
        out += static_cast<char>(t.abbreviation_index);
    }
    out += z.abbreviations;
    return out;
}

inline std::string tzif(const ZoneFile& z, std::int32_t type_count) {
    return block(z, 4, type_count) + block(z, 8, type_count) + "\n" + z.rule + "\n";
}
inline std::string tzif(const ZoneFile& z) { return tzif(z, static_cast<std::int32_t>(z.types.size())); }

// Central European time with its summer rule, first ruled in 1893.
inline ZoneFile central_european() {
    return ZoneFile{{-2422054408}, {1}, {{3208, false, 0}, {3600, false, 4}, {7200, true, 8}},
                    std::string("LMT\0CET\0CEST\0", 13), "CET-1CEST,M3.5.0,M10.5.0/3"};
}

}  // namespace zone_files
