// What one request of the JSON API asks, as the command line asks it: the
// query's parameters become the options of the same question
// (lat=48.14N becomes --lat 48.14N), read by the command line's own parser
// with its messages and limits, and bounded by the work one request may ask.
#pragma once

#include <map>
#include <string>
#include <vector>

// The endpoints whose answer the command line computes.
enum class ApiEndpoint : unsigned char {
    site,      // /api/site: one site's eclipses, --format json (or svg: format=svg)
    map,       // /api/map: one eclipse, or a count over years, on a grid, --format map
    path,      // /api/path: one central eclipse's path, --format geojson
    eclipses,  // /api/eclipses: the eclipses of the whole Earth, --format eclipses-json
};

// The most one request may ask: years of a canon (site, eclipses, a map's
// count) and points of a map's grid. A request past them is refused with
// 400 before any work; the command line itself allows the whole range.
// Five centuries of one site take some 0.03 s (JSON or SVG), of the whole
// Earth's eclipses some 3 s, on one core; a map's count over years is
// bounded by the child's time limit as well (server.cpp).
inline constexpr int api_year_limit = 500;
inline constexpr std::size_t api_grid_point_limit = 20000;

struct ApiRequest {
    bool valid = false;
    std::string error;               // for an invalid one: one line, the command line's
                                     // message or the limit's
    std::vector<std::string> args;   // the program's arguments (argv[1..]) for a valid one
    std::string model;               // "modern" or "traditional"
    const char* content_type = "";   // of the answer: its format's media type
};

// The command line of `endpoint` for the query's parameters (names without
// dashes, "min_phase" or "min-phase" for --min-phase; each at most once, as
// httplib gives them). A parameter that the endpoint does not take is an
// error naming it; `format` chooses among the endpoint's formats (/api/site:
// json, the default, or svg, the command line's timeline and pictures),
// another value is an error naming the ones it takes. --format, -o - and
// -q are added, and --jobs 1 (the server runs many requests at once, one
// thread each). The options are parsed with parse_command_line under a lock (getopt_long
// keeps its state in the C library), then checked against the limits.
// Thread-safe.
ApiRequest api_request(ApiEndpoint endpoint, const std::multimap<std::string, std::string>& query);
