#include "serve/server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "input/coast_lines.h"
#include "output/json_format.h"
#include "serve/api_request.h"
#include "serve/child_run.h"
#include "serve/coast_geojson.h"
#include "serve/page_files.h"
#include "serve/serve_options.h"
#include "version.h"

namespace {

// The server's shape. Connections are read and answered by a pool of
// connection_threads; at most queued_connection_limit more wait for one,
// and a connection past them is answered 503 at once by the refusing
// thread. The work of the API (a child process each) runs in at most
// compute_slots at a time; a request finding every slot taken for
// slot_wait_ms is answered 503 too, both with Retry-After.
// The queue holds a few hundred clients at once, so that under such a load
// they are answered in turn, FIFO; with fewer places the clients past
// them are refused and retry at random, and an unlucky one can be refused
// for a minute (measured: 54 of 20,000 requests of 200 clients, with 64).
constexpr std::size_t connection_threads = 32;
constexpr std::size_t queued_connection_limit = 256;
constexpr std::ptrdiff_t compute_slots = 8;
constexpr int retry_after_s = 1;
// How long a request waits for a slot of work before it is refused.
constexpr int slot_wait_ms = 2000;
// A client has this long for each read and each write; a connection kept
// alive waits this long for its next request and serves at most this many.
constexpr time_t read_timeout_s = 5;
constexpr time_t write_timeout_s = 5;
constexpr time_t keep_alive_timeout_s = 2;
constexpr std::size_t keep_alive_requests = 100;
// The API takes no body: a request carrying more is refused (413). The
// request line and each header are bounded by httplib (8 KiB: 414 past it).
constexpr std::size_t body_limit_bytes = 1024;
// One request's work: a child running longer, or writing more, is killed
// and the request answered 503.
constexpr int child_time_limit_ms = 30000;
constexpr std::size_t child_output_limit = std::size_t{64} << 20;

// Set on the refusing thread only: each connection it runs is answered
// 503. httplib hands the pool a closure over the socket, not the socket,
// so the thread that runs it is what tells the handler to refuse.
thread_local bool refusing_connections = false;

class BoundedPool;
// The pool whose connection thread this is (none on other threads).
thread_local const BoundedPool* connection_pool = nullptr;

// A pool of connection threads with a bounded queue; see above.
class BoundedPool : public httplib::TaskQueue {
public:
    BoundedPool() {
        for (std::size_t i = 0; i < connection_threads; ++i) {
            workers_.emplace_back([this] { work(jobs_, false); });
        }
        refuser_ = std::thread([this] { work(refused_, true); });
    }
    void enqueue(std::function<void()> fn) override {
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            // Counted from the connections taken and not yet done, not
            // from the threads' state, so that a burst is refused alike
            // however soon the threads wake.
            if (outstanding_ >= connection_threads + queued_connection_limit) {
                refused_.push_back(std::move(fn));
            } else {
                ++outstanding_;
                jobs_.push_back(std::move(fn));
            }
        }
        ready_.notify_all();
    }
    // Whether every connection thread holds a connection: a connection
    // then kept alive would keep the next client waiting, or refused.
    bool crowded() const {
        const std::lock_guard<std::mutex> hold(mutex_);
        return outstanding_ >= connection_threads;
    }
    // Runs every job already queued, then ends the threads.
    void shutdown() override {
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        for (std::thread& t : workers_) t.join();
        refuser_.join();
    }

private:
    void work(std::deque<std::function<void()>>& queue, bool refuse) {
        refusing_connections = refuse;
        connection_pool = this;
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> hold(mutex_);
                ready_.wait(hold, [&] { return stopping_ || !queue.empty(); });
                if (queue.empty()) return;  // stopping, nothing left
                job = std::move(queue.front());
                queue.pop_front();
            }
            job();
            if (!refuse) {
                const std::lock_guard<std::mutex> hold(mutex_);
                --outstanding_;
            }
        }
    }
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> jobs_, refused_;
    std::size_t outstanding_ = 0;  // connections queued or being answered by the pool
    bool stopping_ = false;
    std::vector<std::thread> workers_;
    std::thread refuser_;
};

// What every handler reads; built before the first thread starts.
struct ServerState {
    std::string program;              // this program's path, run for each request
    std::vector<MapLine> coast;       // the whole Earth's, read at the start
    bool coast_installed = false;
    std::counting_semaphore<compute_slots> slots{compute_slots};
};

std::string error_json(const std::string& message) {
    std::string text = "{\"error\": ";
    append_json_string(text, message);
    text += ", \"version\": \"";
    text += umbrant_version;
    text += "\"}\n";
    return text;
}

void answer_error(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(error_json(message), "application/json");
}

void answer_busy(httplib::Response& res) {
    res.set_header("Retry-After", std::to_string(retry_after_s));
    answer_error(res, 503, "umbrant serve: every worker is busy; try again");
}

// The first line of a child's standard error: the command line's message.
std::string first_line(const std::string& text) {
    const std::size_t end = text.find('\n');
    return text.substr(0, end);
}

std::multimap<std::string, std::string> query_of(const httplib::Request& req) {
    return {req.params.begin(), req.params.end()};
}

void answer_api(ServerState& state, ApiEndpoint endpoint, const httplib::Request& req,
                httplib::Response& res) {
    const ApiRequest request = api_request(endpoint, query_of(req));
    if (!request.valid) {
        answer_error(res, 400, request.error);
        return;
    }
    res.set_header("X-Umbrant-Model", request.model);
    if (!state.slots.try_acquire_for(std::chrono::milliseconds(slot_wait_ms))) {
        answer_busy(res);
        return;
    }
    ChildRun run = run_child(state.program, request.args, child_output_limit, child_time_limit_ms);
    state.slots.release();
    if (run.end == ChildRunEnd::exited && run.status == 0) {
        res.status = 200;
        res.set_content(std::move(run.output), request.content_type);
    } else if (run.end == ChildRunEnd::exited && run.status == 2) {
        answer_error(res, 400, first_line(run.errors));
    } else if (run.end == ChildRunEnd::exited && run.status == 1 && !run.errors.empty()) {
        // A question without an answer (no eclipse on that date): the
        // command line's run-time failure, with its message.
        answer_error(res, 404, first_line(run.errors));
    } else if (run.end == ChildRunEnd::timed_out || run.end == ChildRunEnd::overflowed) {
        res.set_header("Retry-After", std::to_string(retry_after_s));
        answer_error(res, 503, "umbrant serve: the request asks more work than one request may");
    } else {
        const std::string why = run.errors.empty() ? "the run failed" : first_line(run.errors);
        answer_error(res, 500, why);
    }
}

void answer_coast(const ServerState& state, const httplib::Request& req, httplib::Response& res) {
    if (!state.coast_installed) {
        answer_error(res, 404, "umbrant serve: no coastlines here (GSHHG is not installed)");
        return;
    }
    std::string error;
    const std::optional<CoastBox> box =
        coast_box(req.get_param_value("west"), req.get_param_value("south"),
                  req.get_param_value("east"), req.get_param_value("north"), error);
    if (!box) {
        answer_error(res, 400, error);
        return;
    }
    res.set_content(coast_geojson(state.coast, *box), "application/geo+json");
}

// httplib listens with a backlog of 5 connections (fixed when the library
// was built): a burst of clients past it has its connections dropped and
// retried by their systems a second later. The listening socket of `port`
// (found among this process's descriptors: httplib does not show it) is
// given the system's largest backlog instead; listen() on a listening
// socket changes only its backlog.
void widen_backlog(int port) {
    for (int fd = 3; fd < 1024; ++fd) {
        int listening = 0;
        socklen_t size = sizeof listening;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0 || listening == 0) {
            continue;
        }
        sockaddr_storage address{};
        socklen_t address_size = sizeof address;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &address_size) != 0) continue;
        const int bound = address.ss_family == AF_INET6
                              ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                              : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
        if (bound == port) ::listen(fd, SOMAXCONN);
    }
}

// This program's own path, from /proc; empty when it cannot be read.
std::string own_program() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

void route(httplib::Server& server, ServerState& state) {
    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response& res) {
        if (!refusing_connections) return httplib::Server::HandlerResponse::Unhandled;
        answer_busy(res);
        return httplib::Server::HandlerResponse::Handled;
    });
    // The model of an answer the API computed is the request's; any other
    // answer names the command line's default.
    server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.has_header("X-Umbrant-Model")) res.set_header("X-Umbrant-Model", "modern");
        // Crowded, a connection is not kept for the next request: its
        // thread takes the next client's, so that under load the clients
        // are served in turn, not the same few kept alive while the rest
        // are refused.
        if (connection_pool != nullptr && connection_pool->crowded()) {
            res.set_header("Connection", "close");
        }
    });
    server.Get("/api/site", [&state](const httplib::Request& req, httplib::Response& res) {
        answer_api(state, ApiEndpoint::site, req, res);
    });
    server.Get("/api/map", [&state](const httplib::Request& req, httplib::Response& res) {
        answer_api(state, ApiEndpoint::map, req, res);
    });
    server.Get("/api/path", [&state](const httplib::Request& req, httplib::Response& res) {
        answer_api(state, ApiEndpoint::path, req, res);
    });
    server.Get("/api/eclipses", [&state](const httplib::Request& req, httplib::Response& res) {
        answer_api(state, ApiEndpoint::eclipses, req, res);
    });
    server.Get("/api/coast", [&state](const httplib::Request& req, httplib::Response& res) {
        answer_coast(state, req, res);
    });
    server.Get(".*", [](const httplib::Request& req, httplib::Response& res) {
        const PageFile* file = page_file(req.path);
        if (file == nullptr) {
            answer_error(res, 404, "umbrant serve: no such page");
            return;
        }
        res.set_content(std::string(file->bytes), file->content_type);
    });
    // Anything but GET (and HEAD, which httplib answers from GET) is refused.
    const auto refuse = [](const httplib::Request&, httplib::Response& res) {
        answer_error(res, 405, "umbrant serve: only GET is answered");
    };
    server.Post(".*", refuse);
    server.Put(".*", refuse);
    server.Delete(".*", refuse);
    server.Patch(".*", refuse);
}

}  // namespace

int run_server(int argc, char** argv) {
    std::string error;
    const std::optional<ServeOptions> options = parse_serve_options(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::fputs(serve_usage, stderr);
        return 2;
    }
    ServerState state;
    state.program = own_program();
    if (state.program.empty()) {
        std::fprintf(stderr, "umbrant serve: cannot find this program's own path\n");
        return 1;
    }
    // Read while this is the only thread: the reader forks its parser.
    CoastRead coast = read_coast_lines(gshhg_low_path, CoastBox{-180, 180, -90, 90});
    if (!coast.warning.empty()) std::fprintf(stderr, "%s\n", coast.warning.c_str());
    state.coast_installed = !coast.lines.empty();
    state.coast = std::move(coast.lines);

    // SIGINT and SIGTERM are taken by one thread (sigwait) that stops the
    // server; every other thread, made after this, has them blocked. A
    // client gone while it is written to is a failed write, not SIGPIPE.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    httplib::Server server;
    server.new_task_queue = [] { return new BoundedPool; };
    server.set_read_timeout(read_timeout_s, 0);
    server.set_write_timeout(write_timeout_s, 0);
    server.set_keep_alive_timeout(keep_alive_timeout_s);
    server.set_keep_alive_max_count(keep_alive_requests);
    server.set_payload_max_length(body_limit_bytes);
    server.set_default_headers({{"X-Umbrant-Version", umbrant_version}});
    route(server, state);

    int port = options->port;
    if (port == 0) {
        port = server.bind_to_any_port(options->bind);
        if (port < 0) port = 0;
    } else if (!server.bind_to_port(options->bind, port)) {
        port = 0;
    }
    if (port == 0) {
        std::fprintf(stderr, "umbrant serve: cannot listen on %s port %d\n",
                     options->bind.c_str(), options->port);
        return 1;
    }
    widen_backlog(port);
    if (!loopback_address(options->bind)) {
        std::fprintf(stderr,
                     "umbrant serve: warning: listening on %s, reachable from other machines\n",
                     options->bind.c_str());
    }
    const bool v6 = options->bind.find(':') != std::string::npos;
    std::fprintf(stderr, "umbrant serve: http://%s%s%s:%d/ (Ctrl-C stops)\n", v6 ? "[" : "",
                 options->bind.c_str(), v6 ? "]" : "", port);
    std::fflush(stderr);

    // httplib's stop() does nothing before the loop of listen_after_bind
    // has begun, so a signal that comes early is passed on until it ends.
    std::atomic<bool> listening_ended{false};
    std::atomic<bool> signalled{false};
    std::thread stopper([&] {
        int taken = 0;
        sigwait(&stops, &taken);
        signalled = true;
        while (!listening_ended) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    server.listen_after_bind();
    listening_ended = true;
    // A loop ended by no signal (its socket failed): the stopper is woken
    // with one of its own.
    if (!signalled) pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    if (!signalled) {
        std::fprintf(stderr, "umbrant serve: the listening socket failed\n");
        return 1;
    }
    return 0;
}
