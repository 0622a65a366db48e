#!/usr/bin/env bash
# Fuzzes the dialogue's line reader and number parsing with libFuzzer for a
# bounded time, starting from tests/fuzz/corpus, and fails on any crash,
# sanitizer report, broken property or hang.
#   bash scripts/fuzz.sh [seconds]      (default 20)
# New inputs that the run finds go to a temporary folder, never into the
# repository; a failing input is saved in build-fuzz as crash-*, leak-* or
# timeout-*: add it to tests/fuzz/corpus with the fix.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-20}"
out="$here/build-fuzz"
mkdir -p "$out"

bash "$here/scripts/ensure-tools.sh"
clang++-14 -std=c++20 -O1 -g -ffp-contract=off -Wall -Wextra -Wpedantic \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer \
  -I "$here/src" -I "$here/tests/fuzz" \
  "$here/src/app/answer_parsing.cpp" "$here/src/app/dialogue.cpp" \
  "$here/tests/fuzz/dialogue_properties.cpp" "$here/tests/fuzz/dialogue_fuzz.cpp" \
  -o "$out/dialogue_fuzz"

found="$(mktemp -d)"
trap 'rm -rf "$found"' EXIT
log="$out/fuzz.log"
cd "$out"
# Inputs up to 64 KiB: room for lines of thousands of digits (the megabyte
# lines are replayed by the hardening tests). One input running for 10 s
# counts as a hang.
if "$out/dialogue_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
     -rss_limit_mb=2048 -dict="$here/tests/fuzz/dialogue.dict" -print_final_stats=1 \
     "$found" "$here/tests/fuzz/corpus" >"$log" 2>&1; then
  grep -E '^(Done|stat::(average_exec_per_sec|new_units_added|peak_rss_mb))' "$log"
else
  tail -n 60 "$log" >&2
  echo "fuzz: the dialogue fuzzer failed; full log in $log" >&2
  exit 1
fi
