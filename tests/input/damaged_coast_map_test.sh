#!/usr/bin/env bash
# A map over a coastline file that cannot be read: the program, run in a
# private mount namespace where a damaged copy (or a FIFO, a device, an
# empty file) is bind-mounted over the system's GSHHG file, draws the map
# without coast, byte for byte the map drawn where GSHHG is not installed,
# says so in one warning line on standard error and exits 0: no crash, no
# hang. The system's file is only read; the copies live in a private
# folder. Needs root (for the namespace) and Debian's gmt-gshhg-low;
# otherwise it says so and exits 77 (skipped).
#
#   bash tests/input/damaged_coast_map_test.sh UMBRANT
set -euo pipefail
umbrant="$(realpath "$1")"
coast=/usr/share/gmt-gshhg/binned_GSHHS_l.nc
skip() {
  echo "damaged_coast_map_test: SKIPPED: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "not root (a mount namespace is needed)"
[ -f "$coast" ] || skip "$coast is not installed (Debian gmt-gshhg-low)"
command -v python3 >/dev/null || skip "python3 is not installed"
unshare --mount --propagation private true 2>/dev/null || skip "no mount namespace can be made"
work="$(mktemp -d /tmp/umbrant-coast-map.XXXXXX)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

map=(--grid 35:70:1,-10:40:1 --date 2024-04-08 --format map -q -o -)
# Runs the map with SOURCE mounted over the system's file ("none": with an
# empty folder over GSHHG's, as if not installed); standard output and error
# to NAME.svg and NAME.err, the status returned in $status. The shell inside
# takes SOURCE as its $1 and drops it before it runs the program.
run_map() {
  local name="$1" source="$2"
  local mount_it="mount --bind \"\$1\" $coast"
  [ "$source" != none ] || mount_it="mount -t tmpfs none $(dirname "$coast")"
  status=0
  timeout 120 unshare --mount --propagation private \
    sh -c "$mount_it && shift && exec \"\$0\" \"\$@\"" "$umbrant" "$source" "${map[@]}" \
    >"$work/$name.svg" 2>"$work/$name.err" || status=$?
}

run_map installed "$coast"
[ "$status" -eq 0 ] && [ ! -s "$work/installed.err" ] || fail "installed: status $status, $(cat "$work/installed.err")"
grep -q 'class="coast"' "$work/installed.svg" || fail "installed: no coast on the map"
run_map without none
[ "$status" -eq 0 ] && [ ! -s "$work/without.err" ] || fail "without: status $status, $(cat "$work/without.err")"
! grep -q 'class="coast"' "$work/without.svg" || fail "without: a coast drawn without GSHHG"

# The damaged copies, made from the system's file.
python3 - "$coast" "$work" <<'EOF'
import os, struct, sys
coast, work = sys.argv[1], sys.argv[2]
data = open(coast, 'rb').read()
def save(name, b):
    open(os.path.join(work, name + '.nc'), 'wb').write(b)
save('truncated', data[:len(data) // 2])
save('header_only', data[:4096])
save('empty', b'')
save('not_netcdf', b'GSHHG\n' * 1000)
# Changed bytes that made the library segfault inside the program's process.
for at, value in ((19026, 233), (19075, 24), (19197, 11), (19388, 34)):
    b = bytearray(data)
    b[at] = value
    save('crash_%d' % at, bytes(b))
# The points' dimension, 96,280, made near 2^64 in every dataspace that holds it.
save('points_dimension_changed', data.replace(struct.pack('<Q', 96280), struct.pack('<Q', 2**64 - 16)))
EOF
mkfifo "$work/fifo"
cases=(truncated header_only empty not_netcdf crash_19026 crash_19075 crash_19197 crash_19388
  points_dimension_changed fifo zero)
for name in "${cases[@]}"; do
  source="$work/$name.nc"
  [ "$name" != fifo ] || source="$work/fifo"
  [ "$name" != zero ] || source=/dev/zero
  run_map "$name" "$source"
  [ "$status" -eq 0 ] || fail "$name: status $status"
  cmp -s "$work/$name.svg" "$work/without.svg" || fail "$name: not the map without coast"
  lines="$(wc -l <"$work/$name.err")"
  [ "$lines" -eq 1 ] || fail "$name: $lines lines on standard error: $(head -c 300 "$work/$name.err")"
  grep -q "^umbrant: warning: the coastline file $coast cannot be read (.*): the map is drawn without coast\$" \
    "$work/$name.err" || fail "$name: not the warning: $(head -c 300 "$work/$name.err")"
  echo "$name: $(cat "$work/$name.err")"
done

if [ "$failures" -ne 0 ]; then
  echo "damaged_coast_map_test: $failures checks failed"
  exit 1
fi
echo "damaged_coast_map_test: passed"
