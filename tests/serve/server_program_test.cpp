// The built program serving: started as `umbrant serve --port 0` (the
// port it chose read from its standard error), asked over HTTP, its
// answers compared with the command line's own output for the same
// question, and put through faulty clients, a flood and SIGTERM.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Args = std::vector<std::string>;

struct Output {
    int status = -1;
    std::string out, err;
};

// Reads both pipes to their end.
void read_both(int out_fd, int err_fd, Output& result) {
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    int open_count = 2;
    char buffer[65536];
    while (open_count > 0) {
        if (poll(fds, 2, -1) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_count;
            } else {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(n));
            }
        }
    }
}

// The command line's answer: the program run with `args`.
Output command_line(const Args& args) {
    int out[2], err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        std::vector<char*> argv{const_cast<char*>(UMBRANT_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(UMBRANT_BINARY, argv.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    Output result;
    read_both(out[0], err[0], result);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// A running `umbrant serve`: started with --port 0 and the extra options,
// stopped with SIGTERM when the test ends (its status then kept).
class Server {
public:
    explicit Server(const Args& extra = {}) {
        int err[2];
        if (pipe(err) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        Args args{UMBRANT_BINARY, "serve", "--port", "0"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn(&pid_, UMBRANT_BINARY, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(err[1]);
        err_fd_ = err[0];
        // Its address line, within 20 s (the coastlines are read first).
        const std::regex address(R"(http://[^ ]*:([0-9]+)/)");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (port_ == 0 && std::chrono::steady_clock::now() < deadline) {
            pollfd p{err_fd_, POLLIN, 0};
            if (poll(&p, 1, 200) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(err_fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            errors_.append(buffer, static_cast<std::size_t>(n));
            std::smatch m;
            if (std::regex_search(errors_, m, address)) port_ = std::stoi(m[1]);
        }
    }
    ~Server() { stop(); }
    int port() const { return port_; }
    const std::string& first_errors() const { return errors_; }
    pid_t pid() const { return pid_; }

    // SIGTERM, then its exit status (-1 when it did not end within 30 s).
    int stop() {
        if (pid_ <= 0) return status_;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 3000; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                pid_ = -1;
                close(err_fd_);
                return status_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        close(err_fd_);
        return status_;
    }

    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port_);
        c.set_connection_timeout(10);
        c.set_read_timeout(60);
        return c;
    }

private:
    pid_t pid_ = -1;
    int err_fd_ = -1;
    int port_ = 0;
    int status_ = -1;
    std::string errors_;
};

// The query of `pairs`, each value percent-encoded.
std::string query(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string q;
    for (const auto& [name, value] : pairs) {
        q += q.empty() ? "?" : "&";
        q += name + "=" + httplib::detail::encode_query_param(value);
    }
    return q;
}

// The command line's arguments for the same pairs.
Args options_of(const std::vector<std::pair<std::string, std::string>>& pairs, const char* format) {
    Args args;
    for (const auto& [name, value] : pairs) {
        args.push_back("--" + name);
        args.push_back(value);
    }
    for (const char* fixed : {"--format", format, "-o", "-", "-q"}) args.emplace_back(fixed);
    return args;
}

// A raw connection to the server.
int connect_to(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Sends `request` whole (a peer gone early is not an error here).
void send_all(int fd, const std::string& request) {
    std::size_t sent = 0;
    while (sent < request.size()) {
        const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// What comes back until the peer closes or `timeout_ms` passes.
std::string receive(int fd, int timeout_ms) {
    std::string text;
    char buffer[65536];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

const char dallas_site[] = "/api/site?lat=32.78&lon=-96.80&date=2024-04-08";

// The server answers a plain question correctly: it is still well.
void expect_answers(const Server& server) {
    httplib::Client c = server.client();
    const auto res = c.Get(dallas_site);
    ASSERT_TRUE(res) << "no answer";
    EXPECT_EQ(res->status, 200);
    EXPECT_NE(res->body.find("\"type\": \"total\""), std::string::npos);
}

struct SameQuestion {
    const char* name;
    const char* endpoint;
    const char* format;
    std::vector<std::pair<std::string, std::string>> pairs;
    const char* content_type;
    const char* model;
    const char* asked_format = nullptr;  // the query's format=, where the endpoint has several
};

TEST(ServerProgram, AnswersEachEndpointAsTheCommandLineDoes) {
    Server server;
    ASSERT_NE(server.port(), 0) << server.first_errors();
    const SameQuestion cases[] = {
        {"Dallas on 2024-04-08 in Chicago's time", "/api/site", "json",
         {{"lat", "32.78"}, {"lon", "-96.80"}, {"date", "2024-04-08"}, {"tz", "America/Chicago"}},
         "application/json", "modern"},
        {"Munich 1999 to 2030, D:M:S and hemispheres", "/api/site", "json",
         {{"lat", "48:08:24N"}, {"lon", "11.58E"}, {"from", "1999"}, {"to", "2030"},
          {"tz", "Europe/Berlin"}, {"elevation", "520"}},
         "application/json", "modern"},
        {"Nineveh in the traditional model", "/api/site", "json",
         {{"lat", "36.36"}, {"lon", "43.15E"}, {"from", "-762"}, {"model", "traditional"}},
         "application/json", "traditional"},
        {"Dallas's timeline and pictures of 1900 to 2100 in Chicago's time", "/api/site", "svg",
         {{"lat", "32.78N"}, {"lon", "96.80W"}, {"from", "1900"}, {"to", "2100"},
          {"tz", "America/Chicago"}},
         "image/svg+xml", "modern", "svg"},
        {"Nineveh's pictures in the traditional model, named", "/api/site", "svg",
         {{"lat", "36.36"}, {"lon", "43.15E"}, {"from", "-762"}, {"model", "traditional"},
          {"name", "Nineveh"}},
         "image/svg+xml", "traditional", "svg"},
        {"the map of 2024-04-08", "/api/map", "map",
         {{"grid", "20:50:2,-120:-60:2"}, {"date", "2024-04-08"}}, "image/svg+xml", "modern"},
        {"the path of 2024-04-08", "/api/path", "geojson", {{"date", "2024-04-08"}},
         "application/geo+json", "modern"},
        {"the path of lunation 1543 (2024-10-02, annular)", "/api/path", "geojson",
         {{"lunation", "1543"}}, "application/geo+json", "modern"},
        {"the whole Earth's eclipses of 2024 to 2026 of two types", "/api/eclipses",
         "eclipses-json", {{"from", "2024"}, {"to", "2026"}, {"type", "total,annular"}},
         "application/json", "modern"},
    };
    for (const SameQuestion& c : cases) {
        const Output expected = command_line(options_of(c.pairs, c.format));
        ASSERT_EQ(expected.status, 0) << c.name << ": " << expected.err;
        httplib::Client client = server.client();
        std::string target = std::string(c.endpoint) + query(c.pairs);
        if (c.asked_format != nullptr) target += std::string("&format=") + c.asked_format;
        const auto res = client.Get(target);
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, 200) << c.name << ": " << res->body;
        EXPECT_EQ(res->body, expected.out) << c.name;
        EXPECT_EQ(res->get_header_value("Content-Type"), c.content_type) << c.name;
        EXPECT_EQ(res->get_header_value("X-Umbrant-Model"), c.model) << c.name;
        EXPECT_EQ(res->get_header_value("X-Umbrant-Version"),
                  command_line({"--version"}).out.substr(8, std::string::npos).substr(0, 5))
            << c.name;
    }
    // The site's answer is the command line's JSON whole, so it carries the
    // distance from the central line and the depth in the path that the
    // page shows, last: Dallas lies 45 km north of the line of 2024-04-08,
    // a little under half-way to the northern limit.
    httplib::Client client = server.client();
    const auto dallas = client.Get(dallas_site);
    ASSERT_TRUE(dallas);
    EXPECT_TRUE(std::regex_search(
        dallas->body,
        std::regex(R"("central_distance_km": 4[4-6]\.[0-9]{2}, "path_depth": 0\.4[6-8][0-9]{2}\})")))
        << dallas->body;
}

TEST(ServerProgram, AnswersTheCommandLinesMessageAs400) {
    Server server;
    ASSERT_NE(server.port(), 0) << server.first_errors();
    const std::vector<std::vector<std::pair<std::string, std::string>>> cases = {
        {{"lat", "95"}, {"lon", "0"}, {"from", "2000"}},
        {{"lat", "48.14N"}, {"lon", "11.58Q"}, {"from", "2000"}},
        {{"lat", "48"}, {"lon", "11"}, {"from", "1582"}, {"to", "1581"}},
        {{"lat", "48"}, {"lon", "11"}, {"date", "1582-10-10"}},
        {{"lat", "48"}, {"lon", "11"}, {"from", "2000"}, {"tz", "europe/berlin"}},
        {{"lat", "48"}, {"lon", "11"}, {"from", "2000"}, {"model", "newest"}},
        {{"lat", "48"}, {"lon", "11"}, {"from", "2000"}, {"elevation", "-1e9"}},
        {{"lon", "11"}, {"from", "2000"}},
    };
    for (const auto& pairs : cases) {
        const Output cli = command_line(options_of(pairs, "json"));
        ASSERT_EQ(cli.status, 2) << query(pairs);
        const std::string message = cli.err.substr(0, cli.err.find('\n'));
        httplib::Client client = server.client();
        const auto res = client.Get("/api/site" + query(pairs));
        ASSERT_TRUE(res) << query(pairs);
        EXPECT_EQ(res->status, 400) << query(pairs);
        std::string quoted;
        for (char ch : message) {
            if (ch == '"' || ch == '\\') quoted += '\\';
            quoted += ch;
        }
        EXPECT_EQ(res->body.rfind("{\"error\": \"" + quoted + "\"", 0), 0u)
            << query(pairs) << "\n" << res->body << "\n" << message;
    }
}

struct Limited {
    const char* target;
    int status;
};

TEST(ServerProgram, HoldsTheWorkLimitAndRefusesOversizedRequests) {
    Server server;
    ASSERT_NE(server.port(), 0) << server.first_errors();
    const Limited cases[] = {
        {"/api/site?lat=45&lon=1&from=1501&to=2000", 200},
        {"/api/site?lat=45&lon=1&from=1500&to=2000", 400},
        {"/api/site?lat=45&lon=1&from=1501&to=2000&format=svg", 200},
        {"/api/site?lat=45&lon=1&from=1500&to=2000&format=svg", 400},
        {"/api/site?lat=45&lon=1&from=2000&format=ics", 400},
        {"/api/map?grid=25:44.8:0.2,-110:-70.2:0.2&from=2000&to=2000", 200},
        {"/api/map?grid=25:45:0.2,-110:-70:0.2&date=2024-04-08", 400},
        {"/api/site?lat=45&lon=1&from=2000&output=x.txt", 400},
        {"/api/eclipses?from=1501&to=2000", 200},
        {"/api/eclipses?from=1500&to=2000", 400},
        {"/api/path?date=2024-04-09", 404},
        {"/api/site?lat=45&lon=1&date=2024-04-09", 404},
        {"/api/coast?west=0&south=0&east=0&north=1", 400},
        {"/nothing-here", 404},
    };
    for (const Limited& c : cases) {
        httplib::Client client = server.client();
        const auto res = client.Get(c.target);
        ASSERT_TRUE(res) << c.target;
        EXPECT_EQ(res->status, c.status) << c.target << ": " << res->body.substr(0, 200);
    }
    // A request line of 1 MB: refused, the connection closed, nothing read past it.
    {
        const int fd = connect_to(server.port());
        ASSERT_GE(fd, 0);
        send_all(fd, "GET /api/site?lat=" + std::string(1 << 20, '1') + " HTTP/1.1\r\nHost: x\r\n\r\n");
        const std::string answer = receive(fd, 10000);
        close(fd);
        EXPECT_EQ(answer.rfind("HTTP/1.1 414", 0), 0u) << answer.substr(0, 100);
    }
    // A body, which no endpoint takes: past the limit 413, under it 405.
    {
        httplib::Client client = server.client();
        const auto big = client.Post("/api/site", std::string(1 << 20, 'x'), "text/plain");
        ASSERT_TRUE(big);
        EXPECT_EQ(big->status, 413);
        const auto small = client.Post("/api/site", "lat=1", "text/plain");
        ASSERT_TRUE(small);
        EXPECT_EQ(small->status, 405);
    }
    expect_answers(server);
}

TEST(ServerProgram, KeepsAnsweringPastStalledAndVanishingClients) {
    Server server;
    ASSERT_NE(server.port(), 0) << server.first_errors();
    // One stalled in its headers, one gone right after its request, one
    // gone in the middle of its request line.
    const int stalled = connect_to(server.port());
    send_all(stalled, "GET /api/site?lat=1&lon=1&from=2000 HTTP/1.1\r\nHost: x\r\n");
    for (const char* request : {"GET /api/site?lat=45&lon=1&from=1801&to=2000 HTTP/1.1\r\nHost: x\r\n\r\n",
                                "GET /api/site?lat=45&lo"}) {
        const int gone = connect_to(server.port());
        send_all(gone, request);
        close(gone);
    }
    expect_answers(server);
    close(stalled);
    expect_answers(server);
}

TEST(ServerProgram, AnswersAFloodPastItsPoolWith503AndRecovers) {
    Server server;
    ASSERT_NE(server.port(), 0) << server.first_errors();
    // Every connection thread and every place in the queue taken by a
    // client that has sent half its headers (32 + 256).
    std::vector<int> stalled;
    for (int i = 0; i < 32 + 256; ++i) {
        const int fd = connect_to(server.port());
        ASSERT_GE(fd, 0);
        send_all(fd, "GET / HTTP/1.1\r\nHost: x\r\n");
        stalled.push_back(fd);
    }
    // The server takes the stalled clients in as fast as the machine lets
    // it: a request whole is answered until every thread and queue place
    // is held, then refused with 503. Asked again until then (a loaded
    // machine may take seconds to accept them all), never on a guess of
    // how long that takes.
    std::string answer;
    for (int attempt = 0; attempt < 300; ++attempt) {
        const int fd = connect_to(server.port());
        ASSERT_GE(fd, 0);
        send_all(fd, std::string("GET ") + dallas_site + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        answer = receive(fd, 4000);
        close(fd);
        if (answer.rfind("HTTP/1.1 503", 0) == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(answer.rfind("HTTP/1.1 503", 0), 0u) << answer.substr(0, 200);
    EXPECT_NE(answer.find("Retry-After: 1\r\n"), std::string::npos) << answer.substr(0, 300);
    for (int fd : stalled) close(fd);
    expect_answers(server);
}

// True once the server runs a child, the work of a request, within
// `seconds`: read from /proc, each of the server's threads' children.
bool work_in_flight_within(pid_t server, int seconds) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(server) + "/task";
    for (int i = 0; i < seconds * 100; ++i) {
        std::error_code error;
        for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
            std::ifstream children(task.path() / "children");
            std::string child;
            if (children >> child) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(ServerProgram, StopsOnSigtermAfterTheRequestInFlight) {
    Server server;
    ASSERT_NE(server.port(), 0) << server.first_errors();
    // A map of some 8,500 points: a few seconds of work, well inside the
    // work limit even on a loaded machine or a sanitized build.
    const char target[] = "/api/map?grid=25:44:0.3,-110:-70.4:0.3&date=2024-04-08";
    auto in_flight = std::async(std::launch::async, [&] {
        httplib::Client client = server.client();
        const auto res = client.Get(target);
        return res ? res->status : -1;
    });
    // The signal goes once the request's work has begun, not after a guess
    // at how long the request takes to arrive.
    ASSERT_TRUE(work_in_flight_within(server.pid(), 30));
    EXPECT_EQ(server.stop(), 0);
    EXPECT_EQ(in_flight.get(), 200);
    EXPECT_EQ(connect_to(server.port()), -1);
}

TEST(ServerProgram, SaysSoWhenReachableFromOtherMachines) {
    Server everywhere({"--bind", "0.0.0.0"});
    ASSERT_NE(everywhere.port(), 0) << everywhere.first_errors();
    EXPECT_NE(everywhere.first_errors().find(
                  "umbrant serve: warning: listening on 0.0.0.0, reachable from other machines\n"),
              std::string::npos);
    Server here;
    ASSERT_NE(here.port(), 0) << here.first_errors();
    EXPECT_EQ(here.first_errors().find("warning"), std::string::npos) << here.first_errors();
}

TEST(ServerProgram, RefusesABadOptionWithItsUsage) {
    const Output bad = command_line({"serve", "--port", "70000"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err,
              "umbrant serve: --port '70000': a port from 0 to 65535 (0: any free one)\n"
              "usage: umbrant serve [--port N] [--bind ADDR]\n");
}

TEST(ServerProgram, ServesThePageAndItsCoast) {
    Server server;
    ASSERT_NE(server.port(), 0) << server.first_errors();
    httplib::Client client = server.client();
    for (const char* page : {"/", "/app.js", "/style.css", "/leaflet/leaflet.js", "/leaflet/leaflet.css"}) {
        const auto res = client.Get(page);
        ASSERT_TRUE(res) << page;
        EXPECT_EQ(res->status, 200) << page;
        EXPECT_GT(res->body.size(), 100u) << page;
    }
    const auto coast = client.Get("/api/coast?west=-10&south=35&east=30&north=60");
    ASSERT_TRUE(coast);
    if (access("/usr/share/gmt-gshhg/binned_GSHHS_l.nc", R_OK) == 0) {
        EXPECT_EQ(coast->status, 200);
        EXPECT_EQ(coast->body.rfind("{\"type\":\"FeatureCollection\"", 0), 0u);
        // Lisbon's shore, at 9.1 W 38.7 N, is among the lines.
        EXPECT_NE(coast->body.find("[-9.1"), std::string::npos);
    } else {
        EXPECT_EQ(coast->status, 404);
    }
}

}  // namespace
