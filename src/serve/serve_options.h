// The options of umbrant serve.
#pragma once

#include <optional>
#include <string>

struct ServeOptions {
    int port = 8080;                   // 0 to 65535; 0: any free port, shown on stderr
    std::string bind = "127.0.0.1";    // an IPv4 or IPv6 address, or "localhost"
};

inline constexpr char serve_usage[] = "usage: umbrant serve [--port N] [--bind ADDR]\n";

// Reads argv[1..argc-1] (argv[0] is "serve"): --port N, --bind ADDR, also
// as --port=N, --bind=ADDR. Nothing, and `error` one line, for anything else.
std::optional<ServeOptions> parse_serve_options(int argc, char** argv, std::string& error);

// Whether the address reaches only this machine: 127.0.0.0/8, ::1, localhost.
bool loopback_address(const std::string& address);
