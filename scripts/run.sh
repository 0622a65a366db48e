#!/usr/bin/env bash
# Builds umbrant and runs it in the current folder (the report umbrant.txt
# is written there). Standard input goes to the program's dialogue, and any
# arguments to the program's command line. Needs cmake, make, g++ and
# Abseil's time zones with the system's time-zone database (ensure-tools.sh
# build installs them): the tests and benchmarks are not configured.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/ensure-tools.sh" build >&2
cmake -S "$here" -B "$here/build" -DUMBRANT_TESTS=OFF -DUMBRANT_BENCH=OFF >/dev/null
cmake --build "$here/build" -j"$(nproc)" --target umbrant >/dev/null
exec "$here/build/umbrant" "$@"
