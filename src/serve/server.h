// umbrant serve [--port N] [--bind ADDR]: the page and its JSON API over
// HTTP/1.1 on this machine, answered by the command line's own code.
#pragma once

// Reads the serve options (argv[0] is "serve"), listens and answers until
// SIGTERM or SIGINT, then lets the requests in flight finish. Returns the
// exit status: 0 after such a stop, 2 for a bad option (one line and the
// usage on standard error), 1 when the address cannot be bound.
// `program` is this program's own path, run for each API request.
int run_server(int argc, char** argv);
