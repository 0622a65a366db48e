#!/usr/bin/env bash
# Builds everything and runs every test: the normal build and its tests; the
# same tests built with AddressSanitizer and UndefinedBehaviorSanitizer; a
# 200-year canon at a high-latitude site through the sanitized program; the
# threaded canon under ThreadSanitizer; and a bounded fuzz run of the
# dialogue.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"
bash "$here/scripts/ensure-tools.sh"
# The page's browser test: chromium, node and playwright-core where they can
# be had (the test skips, saying so, where they cannot).
bash "$here/scripts/web-tools.sh" "$here/build/web"

echo "== Build and unit, program and end-to-end tests"
# The tests and benchmarks are switched on explicitly: scripts/run.sh
# configures the same build folder without them.
cmake -S "$here" -B "$here/build" -DUMBRANT_TESTS=ON -DUMBRANT_BENCH=ON >/dev/null
cmake --build "$here/build" -j"$jobs"
ctest --test-dir "$here/build" --output-on-failure -j"$jobs"

echo "== The Slurm job array on a one-node cluster of this machine"
# Skipped, and saying so, where it cannot run (not root, no slurm-wlm).
bash "$here/scripts/slurm-check.sh" "$here/build/umbrant"

echo "== The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer"
# Any report ends the program with a non-zero status: leaks are reported at
# exit, and stack use after return and bad initialisation order count too.
ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1"
export ASAN_OPTIONS="$ASAN_OPTIONS:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S "$here" -B "$here/build-asan" -DUMBRANT_SANITIZE=ON -DUMBRANT_TESTS=ON >/dev/null
cmake --build "$here/build-asan" -j"$jobs"
ctest --test-dir "$here/build-asan" --output-on-failure -j"$jobs"

echo "== A 200-year canon at Tromsø (69.65 N, 18.96 E) through the sanitized program"
# North of the polar circle: windows full of sunrises and sunsets, grazing
# suns, stretches cut at the horizon. The sanitized report must match the
# normal build's byte for byte.
canon="$(mktemp -d)"
trap 'rm -rf "$canon"' EXIT
mkdir "$canon/sanitized" "$canon/normal"
answers='1900\n2099\n69.65\n-18.96\n0\n'
if ! (cd "$canon/sanitized" &&
      printf "$answers" | "$here/build-asan/umbrant" >console.txt 2>errors.txt); then
  cat "$canon/sanitized/errors.txt" >&2
  echo "canon: the sanitized program failed" >&2
  exit 1
fi
if [ -s "$canon/sanitized/errors.txt" ]; then
  cat "$canon/sanitized/errors.txt" >&2
  echo "canon: the sanitized program wrote to standard error" >&2
  exit 1
fi
(cd "$canon/normal" && printf "$answers" | "$here/build/umbrant" >/dev/null)
rows=$(( $(wc -l <"$canon/sanitized/umbrant.txt") - 5 ))
if ! grep -q ' Done\.$' "$canon/sanitized/console.txt" || [ "$rows" -le 0 ] ||
   grep -qi 'nan\|inf' "$canon/sanitized/umbrant.txt" ||
   ! cmp -s "$canon/sanitized/umbrant.txt" "$canon/normal/umbrant.txt"; then
  echo "canon: the sanitized run did not finish cleanly with the normal build's report" >&2
  exit 1
fi
echo "$rows eclipses, the same report as the normal build"

echo "== The threaded canon under ThreadSanitizer"
# The frozen reports on 1, 2, 7 and all threads, the walks' own tests (over
# lunations and over sites, up to
# 64 threads, a sink that stops it), and the full canon of both models on 7
# threads, through the dialogue and as the modern CSV: any data race ends the
# run with a report.
export TSAN_OPTIONS="halt_on_error=1:exitcode=66"
cmake -S "$here" -B "$here/build-tsan" -DUMBRANT_SANITIZE=thread -DUMBRANT_TESTS=ON >/dev/null
cmake --build "$here/build-tsan" -j"$jobs" --target umbrant frozen_report_tests canon_tests
"$here/build-tsan/tests/app/frozen_report_tests"
"$here/build-tsan/tests/canon/canon_tests" --gtest_filter='BlockStarts.*:WalkLunations.*:SiteWalk.*'
"$here/build-tsan/umbrant" --from -1000 --to 4000 --lat 40.7 --lon -74 --model modern \
  --format csv -j 7 -q -o - >/dev/null
echo "full canon, modern CSV, 7 threads: no race"
# The walk over many sites: blocks of sites, the parts of two sites' canons
# on more threads than sites, and a map filled from the threads.
"$here/build-tsan/umbrant" --grid -60:60:30,-180:150:30 --from 1990 --to 2010 -j 7 -q \
  -o - >/dev/null
printf 'name,lat,lon\nMunich,48.14,11.58\nSydney,-33.87,151.21\n' >"$canon/sites.csv"
"$here/build-tsan/umbrant" --sites "$canon/sites.csv" --from 1900 --to 2100 -j 16 -q \
  -o - >/dev/null
"$here/build-tsan/umbrant" --grid 20:50:1,-120:-60:1 --date 2024-04-08 --format map -j 7 -q \
  -o - >/dev/null
echo "many sites, grid, file and map, 7 and 16 threads: no race"
for model in traditional modern; do
  (cd "$canon" && rm -f umbrant.txt &&
   printf -- '-1000\n4000\n40.7\n74.0\n0\n' |
     UMBRANT_JOBS=7 UMBRANT_MODEL=$model "$here/build-tsan/umbrant" >/dev/null)
  echo "full canon, $model model, 7 threads: no race"
done

echo "== Dialogue fuzzing (20 s)"
bash "$here/scripts/fuzz.sh" 20
