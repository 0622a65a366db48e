/*
 * Reads the server's port and bind address from the command line and tells whether an address is
 * loopback. Parsing stops at the first fault with a one-line message, and options not given keep
 * the defaults of ServeOptions. Addresses are checked in numeric form only, with no name lookup.
 */
#include "serve/serve_options.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstring>
#include <string_view>

std::optional<ServeOptions> parse_serve_options(int argc, char** argv, std::string& error) {
    ServeOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // "--port=" yields a value that is present but empty, so it is refused below instead of
        // taking the next argument.
        if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        if (name != "--port" && name != "--bind") {
            error = "umbrant serve: unknown option '" + std::string(arg) + "'";
            return std::nullopt;
        }
        if (!value) {
            if (i + 1 >= argc) {
                error = "umbrant serve: " + std::string(name) + " needs a value";
                return std::nullopt;
            }
            // Steps past the value so that the loop does not read it as an option.
            value = argv[++i];
        }
        if (name == "--port") {
            int port = -1;
            const char* end = value->data() + value->size();
            // 70000 fits an int and fails the range test; a number too large for int is reported
            // through `fault`.
            const auto [stop, fault] = std::from_chars(value->data(), end, port);
            if (value->empty() || fault != std::errc{} || stop != end || port < 0 ||
                port > 65535) {
                error = "umbrant serve: --port '" + std::string(*value) +
                        "': a port from 0 to 65535 (0: any free one)";
                return std::nullopt;
            }
            options.port = port;
        } else {
            // inet_pton needs a NUL-terminated string, which a view does not promise. The bytes it
            // fills serve only as a check here.
            const std::string address(*value);
            unsigned char bytes[16];
            if (address != "localhost" && inet_pton(AF_INET, address.c_str(), bytes) != 1 &&
                inet_pton(AF_INET6, address.c_str(), bytes) != 1) {
                error = "umbrant serve: --bind '" + address +
                        "': an IPv4 or IPv6 address, or localhost";
                return std::nullopt;
            }
            options.bind = address;
        }
    }
    return options;
}

bool loopback_address(const std::string& address) {
    if (address == "localhost") return true;
    unsigned char bytes[16];
    if (inet_pton(AF_INET, address.c_str(), bytes) == 1) return bytes[0] == 127;
    if (inet_pton(AF_INET6, address.c_str(), bytes) == 1) {
        static const unsigned char loopback6[16] = {0, 0, 0, 0, 0, 0, 0, 0,
                                                    0, 0, 0, 0, 0, 0, 0, 1};
        // Comparing bytes instead of text accepts each spelling of the address, such as
        // 0:0:0:0:0:0:0:1 for ::1.
        return std::memcmp(bytes, loopback6, 16) == 0;
    }
    return false;
}
