// The server under load: 200 clients at once send 20,000 requests, mixed
// (site canons of 50 years, one-eclipse sites, paths, bad values), to one
// `umbrant serve` on a free port. Each good answer is compared with the
// command line's output for the same question, each bad one must be 400; a
// 503 is retried after a growing pause, for at most a minute (and counted). Prints the latency
// percentiles of the answered requests and the server's peak resident
// memory (VmHWM; the children that compute are processes of their own,
// their peak given apart from the rusage of the server's children).
//   build/bench/serve_load build/umbrant [CLIENTS [REQUESTS]]
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this to the program to declare; posix_spawn passes it on so that the server
// inherits this environment.
extern char** environ;

namespace {

// Empty args double as the mark of a request that must be answered 400. The expected text is
// filled in before the client threads start and only read afterwards, so they share the questions
// without a lock.
struct Question {
    std::string target;    // the request
    std::vector<std::string> args;  // the command line's question; empty for a bad one
    std::string expected;  // the command line's output
};

// The shell splits the command, so each argument is wrapped in single quotes and must hold none
// itself. Gives only standard output, and an empty text when the command cannot be started.
std::string run(const std::string& program, const std::vector<std::string>& args) {
    std::string command = program;
    for (const std::string& a : args) command += " '" + a + "'";
    std::string text;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[65536];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) text.append(buffer, n);
        pclose(p);
    }
    return text;
}

// The line reads like "VmHWM:   5120 kB": the label's six characters are cut off, and stol skips
// the blanks and stops at the unit, giving 5120. Gives -1 when the file or the line is absent.
long peak_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: serve_load UMBRANT [CLIENTS [REQUESTS]]\n");
        return 2;
    }
    const std::string program = argv[1];
    const int clients = argc > 2 ? std::atoi(argv[2]) : 200;
    const int requests = argc > 3 ? std::atoi(argv[3]) : 20000;

    // Dealt out in rotation by request number, so each of the five gets a fifth of the load: 4,000
    // of 20,000.
    std::vector<Question> questions = {
        {"/api/site?lat=48.14N&lon=11.58E&from=1980&to=2029&tz=Europe/Berlin",
         {"--lat", "48.14N", "--lon", "11.58E", "--from", "1980", "--to", "2029", "--tz",
          "Europe/Berlin", "--format", "json", "-o", "-", "-q"}, ""},
        {"/api/site?lat=32.78&lon=-96.80&date=2024-04-08&tz=America/Chicago",
         {"--lat", "32.78", "--lon", "-96.80", "--date", "2024-04-08", "--tz", "America/Chicago",
          "--format", "json", "-o", "-", "-q"}, ""},
        {"/api/path?date=2024-04-08",
         {"--date", "2024-04-08", "--format", "geojson", "-o", "-", "-q"}, ""},
        {"/api/site?lat=95&lon=0&from=2000", {}, ""},
        {"/api/site?lat=45&lon=1&from=1000&to=1500", {}, ""},
    };
    for (Question& q : questions) {
        // Done before the server starts, so these runs take no processor time from the measured
        // load.
        if (!q.args.empty()) q.expected = run(program, q.args);
    }

    int err_pipe[2];
    if (pipe(err_pipe) != 0) return 1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The server's error stream goes into the pipe, where its address is then looked for.
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    std::vector<std::string> server_args{program, "serve", "--port", "0"};
    // These pointers lead into server_args, which must stay unchanged until the spawn; the null
    // ends the list.
    std::vector<char*> server_argv;
    for (std::string& a : server_args) server_argv.push_back(a.data());
    server_argv.push_back(nullptr);
    pid_t server = -1;
    posix_spawn(&server, program.c_str(), &actions, nullptr, server_argv.data(), environ);
    // With this end still open here, the read below would never see end of file if the server died
    // before giving its address.
    close(err_pipe[1]);
    std::string said;
    int port = 0;
    // The closing slash is required so that a port cut in two by a read, "80" of "8080/", is not
    // taken too early.
    const std::regex address(R"(http://[^ ]*:([0-9]+)/)");
    char buffer[4096];
    for (ssize_t n; port == 0 && (n = read(err_pipe[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, static_cast<std::size_t>(n));
        std::smatch m;
        if (std::regex_search(said, m, address)) port = std::stoi(m[1]);
    }
    if (port == 0) {
        std::fprintf(stderr, "serve_load: the server gave no address: %s\n", said.c_str());
        return 1;
    }

    std::atomic<int> next{0}, wrong{0}, lost{0}, busy{0};
    std::mutex lock;
    std::vector<double> latencies_ms;
    std::vector<std::thread> threads;
    const auto start = std::chrono::steady_clock::now();
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(60);
            std::vector<double> mine;
            // The shared counter gives each request number to exactly one thread; a number at or
            // past the limit ends the thread.
            for (int i; (i = next++) < requests;) {
                const Question& q = questions[static_cast<std::size_t>(i) % questions.size()];
                // Taken once, before the first attempt, so both the latency and the one-minute
                // limit include failed tries and pauses.
                const auto t0 = std::chrono::steady_clock::now();
                for (int attempt = 0;; ++attempt) {
                    const auto res = client.Get(q.target);
                    // Busy: tried again, sooner than Retry-After says, a
                    // little later each time, for at most a minute.
                    if (res && res->status == 503 &&
                        std::chrono::steady_clock::now() - t0 < std::chrono::seconds(60)) {
                        ++busy;
                        // 20 ms, 40 ms, 60 ms and so on, reaching the 500 ms ceiling at the 25th
                        // attempt.
                        std::this_thread::sleep_for(
                            std::chrono::milliseconds(std::min(20 * (attempt + 1), 500)));
                        continue;
                    }
                    // No response at all counts as lost and is not tried again. A 503 that
                    // outlasts the minute falls through to the comparison and counts as wrong.
                    if (!res) {
                        ++lost;
                    } else if (q.args.empty() ? res->status != 400
                                              : res->status != 200 || res->body != q.expected) {
                        // Every wrong answer is counted, but only the first five over all threads
                        // are printed.
                        if (wrong++ < 5) {
                            std::fprintf(stderr, "wrong answer to %s: %d %s\n", q.target.c_str(),
                                         res->status, res->body.substr(0, 120).c_str());
                        }
                    }
                    break;
                }
                mine.push_back(std::chrono::duration<double, std::milli>(
                                   std::chrono::steady_clock::now() - t0)
                                   .count());
            }
            // Each thread merges its own list once, at its end, so the lock does not hold up
            // requests between measurements.
            const std::lock_guard<std::mutex> hold(lock);
            latencies_ms.insert(latencies_ms.end(), mine.begin(), mine.end());
        });
    }
    // After the joins the latencies and counters have no other user, and the elapsed time covers
    // the slowest thread.
    for (std::thread& t : threads) t.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Read while the server still runs, since its memory figures in /proc go when it exits.
    const long server_peak = peak_kib(server);
    kill(server, SIGTERM);
    int status = 0;
    // Must come before getrusage, which counts only children already waited for, with the
    // descendants they waited for in turn; ru_maxrss is the largest single process, not a sum.
    waitpid(server, &status, 0);
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    std::sort(latencies_ms.begin(), latencies_ms.end());
    // Needs the sorted list. The rank is rounded down: with 20,000 latencies, p = 0.99 gives
    // 19799.01 and so index 19799.
    const auto at = [&](double p) {
        return latencies_ms.empty() ? 0.0
                                    : latencies_ms[static_cast<std::size_t>(
                                          p * static_cast<double>(latencies_ms.size() - 1))];
    };
    std::printf("%d clients, %d requests in %.1f s (%.0f per second)\n", clients, requests, seconds,
                requests / seconds);
    // The exit status shows as -1 when a signal ended the server.
    std::printf("wrong answers %d, lost %d, 503 retried %d; server's exit status %d\n",
                wrong.load(), lost.load(), busy.load(), WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::printf("latency ms: median %.1f, p90 %.1f, p99 %.1f, max %.1f (with retries)\n", at(0.5),
                at(0.9), at(0.99), at(1.0));
    std::printf("peak resident memory: server %ld KiB; largest of it and the runs it started %ld KiB\n",
                server_peak, children.ru_maxrss);
    // Retries and the server's exit status are reported but do not decide the result.
    return wrong == 0 && lost == 0 ? 0 : 1;
}
