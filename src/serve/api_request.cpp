/*
 * Turns the query of an API request into the argument list for a child run of the program, and
 * refuses it beforehand when it cannot be answered. The endpoint picks a row of a constant table,
 * which says which parameters and formats are accepted; the accepted ones become options, and
 * fixed output options follow. The list is then parsed once in this process, under a lock, to find
 * errors and to measure the work against the limits. The parsed options are used for those checks
 * and for the model's name, while the child receives the text arguments.
 */
#include "serve/api_request.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <string_view>

#include "app/command_line.h"

namespace {

// One format an endpoint answers in.
struct AnswerForm {
    const char* format;        // --format's value, and the query's format=
    const char* content_type;  // the answer's media type
};

// Places left out of a row's params are nullptr by aggregate initialisation. A full row, such as
// the first with its twelve names, has no nullptr at the end, so loops must be bounded by the
// array's size.
struct EndpointForm {
    std::array<AnswerForm, 2> answers;   // the first the default; nullptr ends the list
    std::array<const char*, 12> params;  // the parameters it takes; nullptr ends the list
};

// Per ApiEndpoint, in its order.
constexpr std::array<EndpointForm, 4> endpoint_forms{{
    {{{{"json", "application/json"}, {"svg", "image/svg+xml"}}},
     {"lat", "lon", "elevation", "from", "to", "date", "lunation", "tz", "model", "type",
      "min-phase", "name"}},
    {{{{"map", "image/svg+xml"}, {nullptr, nullptr}}},
     {"grid", "from", "to", "date", "lunation", "model", "type", "min-phase"}},
    {{{{"geojson", "application/geo+json"}, {nullptr, nullptr}}}, {"date", "lunation", "model"}},
    {{{{"eclipses-json", "application/json"}, {nullptr, nullptr}}},
     {"from", "to", "type", "model"}},
}};

// The enumerator's value is the index: path is 2 and takes the third row. A new endpoint needs its
// row at the same position as its enumerator.
const EndpointForm& form_of(ApiEndpoint endpoint) {
    return endpoint_forms[static_cast<std::size_t>(endpoint)];
}

// The parameter's option name: underscores read as dashes.
std::string option_of(std::string name) {
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

// The endpoint's answer of format=`value`; nullptr when it has none such.
const AnswerForm* answer_of(const EndpointForm& form, const std::string& value) {
    for (const AnswerForm& a : form.answers) {
        // The null test must come first, since comparing a std::string with a null pointer is
        // undefined.
        if (a.format != nullptr && value == a.format) return &a;
    }
    return nullptr;
}

// "json or svg": the formats the endpoint answers in.
std::string formats_of(const EndpointForm& form) {
    std::string text;
    for (const AnswerForm& a : form.answers) {
        if (a.format == nullptr) continue;
        if (!text.empty()) text += " or ";
        text += a.format;
    }
    return text;
}

bool takes(const EndpointForm& form, const std::string& option) {
    for (const char* p : form.params) {
        if (p != nullptr && option == p) return true;
    }
    return false;
}

// getopt_long keeps its position in the C library: one parse at a time.
std::mutex& parse_lock() {
    static std::mutex lock;
    return lock;
}

// Parses a private copy of the arguments, because the parser wants writable char pointers while
// the caller's list must stay as it is for the child. The program name goes first, as options are
// read from argv[1] on.
ParsedCommandLine parse_locked(const std::vector<std::string>& args) {
    std::vector<std::string> copies;
    copies.reserve(args.size() + 1);
    copies.emplace_back("umbrant");
    copies.insert(copies.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken only once every string is in place: growth of the vector would move the
    // strings, and with them the characters of short ones.
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::lock_guard<std::mutex> hold(parse_lock());
    return parse_command_line(static_cast<int>(copies.size()), argv.data());
}

std::string limit_text(const char* what, long long limit) {
    return "umbrant serve: at most " + std::to_string(limit) + " " + what + " per request";
}

}  // namespace

// Parameters are visited in the multimap's order, by name, so with several faults the one reported
// need not be the first in the URL. On an error args may already be partly filled; look at valid
// first.
ApiRequest api_request(ApiEndpoint endpoint, const std::multimap<std::string, std::string>& query) {
    ApiRequest request;
    const EndpointForm& form = form_of(endpoint);
    const AnswerForm* answer = &form.answers[0];
    for (const auto& [name, value] : query) {
        const std::string option = option_of(name);
        // An endpoint with a single format does not take the parameter at all: format=map on the
        // map endpoint is reported as unknown.
        const bool format = option == "format" && form.answers[1].format != nullptr;
        if (!format && !takes(form, option)) {
            request.error = "unknown parameter '" + name + "'";
            return request;
        }
        if (query.count(name) > 1) {
            request.error = "parameter '" + name + "' given more than once";
            return request;
        }
        if (format) {
            answer = answer_of(form, value);
            if (answer == nullptr) {
                request.error =
                    "umbrant serve: invalid format '" + value + "': expected " + formats_of(form);
                return request;
            }
            continue;
        }
        // Name and value stay two separate arguments that no shell reads, so the value needs no
        // quoting.
        request.args.push_back("--" + option);
        request.args.push_back(value);
    }
    // No params list holds these options, so a query cannot set them a second time.
    for (const char* fixed : {"--format", answer->format, "-o", "-", "-q", "--jobs", "1"}) {
        request.args.emplace_back(fixed);
    }
    const ParsedCommandLine parsed = parse_locked(request.args);
    if (parsed.action != CommandLineAction::run) {
        request.error = parsed.action == CommandLineAction::error ||
                                parsed.action == CommandLineAction::system_data_fault
                            ? parsed.error
                            : "umbrant serve: not a question";
        return request;
    }
    const CommandLineOptions& options = parsed.options;
    // Both end years count: 1600 to 2099 is 500 years and passes, 1600 to 2100 is 501 and is
    // refused.
    if (!one_eclipse(options.many) && options.last_year - options.first_year + 1 > api_year_limit) {
        request.error = limit_text("years", api_year_limit);
        return request;
    }
    // A grid of 100 by 200 points is exactly 20000 and passes; 101 by 200 is refused.
    if (options.many.grid &&
        options.many.grid->latitude.count * options.many.grid->longitude.count >
            api_grid_point_limit) {
        request.error = limit_text("grid points", static_cast<long long>(api_grid_point_limit));
        return request;
    }
    request.model = options.model == EphemerisModel::modern ? "modern" : "traditional";
    // Points into the constant table, so it stays valid after the request is gone.
    request.content_type = answer->content_type;
    request.valid = true;
    return request;
}
