/*
 * Checks the parsing of the options of the serve command and the test for loopback addresses. The
 * parsing tests go through parse, which builds an argv as main would receive it, and then walk
 * tables of accepted and refused arguments. Refusals are compared by their full message.
 */
#include "serve/serve_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes args by value because argv needs writable strings that live through the call. The command
// word goes in first, as argv[0]: inserting it after the pointers were taken could leave them
// dangling. The closing null is not counted in argc.
std::optional<ServeOptions> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "serve");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return parse_serve_options(static_cast<int>(args.size()), argv.data(), error);
}

struct GoodCase {
    const char* name;
    std::vector<std::string> args;
    int port;
    const char* bind;
};

TEST(ServeOptions, ReadsPortAndAddressInBothForms) {
    // An option left out keeps its default, 8080 or 127.0.0.1. Port 0 is a value in its own right
    // and must not be mistaken for an absent one.
    const GoodCase cases[] = {
        {"defaults", {}, 8080, "127.0.0.1"},
        {"port 0 picks a free one", {"--port", "0"}, 0, "127.0.0.1"},
        {"highest port", {"--port=65535"}, 65535, "127.0.0.1"},
        {"IPv6 loopback", {"--bind", "::1", "--port", "9000"}, 9000, "::1"},
        {"every address", {"--bind=0.0.0.0"}, 8080, "0.0.0.0"},
        {"localhost", {"--bind", "localhost"}, 8080, "localhost"},
    };
    for (const GoodCase& c : cases) {
        std::string error;
        const std::optional<ServeOptions> options = parse(c.args, error);
        ASSERT_TRUE(options) << c.name << ": " << error;
        EXPECT_EQ(options->port, c.port) << c.name;
        EXPECT_EQ(options->bind, c.bind) << c.name;
    }
}

struct BadCase {
    std::vector<std::string> args;
    const char* error;
};

TEST(ServeOptions, RefusesWhatIsNotAPortOrAnAddress) {
    // An empty value (--port=) and a missing one (--port at the end) get different messages. A
    // host name other than localhost is refused, as is an address with a part over 255.
    const BadCase cases[] = {
        {{"--port", "65536"}, "umbrant serve: --port '65536': a port from 0 to 65535 (0: any free one)"},
        {{"--port", "-1"}, "umbrant serve: --port '-1': a port from 0 to 65535 (0: any free one)"},
        {{"--port", "80x"}, "umbrant serve: --port '80x': a port from 0 to 65535 (0: any free one)"},
        {{"--port="}, "umbrant serve: --port '': a port from 0 to 65535 (0: any free one)"},
        {{"--port"}, "umbrant serve: --port needs a value"},
        {{"--bind", "example.org"}, "umbrant serve: --bind 'example.org': an IPv4 or IPv6 address, or localhost"},
        {{"--bind", "127.0.0.256"}, "umbrant serve: --bind '127.0.0.256': an IPv4 or IPv6 address, or localhost"},
        {{"--lat", "4"}, "umbrant serve: unknown option '--lat'"},
        {{"8080"}, "umbrant serve: unknown option '8080'"},
    };
    for (const BadCase& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(ServeOptions, TellsLoopbackFromReachableAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"127.0.0.1", true}, {"127.255.0.9", true}, {"::1", true},      {"localhost", true},
        {"0.0.0.0", false},  {"::", false},         {"192.168.1.2", false}, {"128.0.0.1", false},
        {"::2", false},
    };
    for (const auto& [address, loopback] : cases) {
        EXPECT_EQ(loopback_address(address), loopback) << address;
    }
}

}  // namespace
