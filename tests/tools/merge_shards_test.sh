#!/usr/bin/env bash
# The job array's parts and their join (tools/slurm): the parts of one run,
# written by umbrant-array.sbatch with the real program over a grid of 15
# sites (as the tasks of an array of 7, Slurm's variables set by hand), join
# byte for byte into one run's output; every way a set of parts can be
# other than one run's complete parts is refused by merge_shards.sh with one
# line on standard error, status 1 (2 for a bad N) and nothing written:
# not to standard output, not to -o FILE (whose old content stays), no
# temporary file left.
#
#   bash tests/tools/merge_shards_test.sh UMBRANT [TOOLS_SLURM_FOLDER]
set -euo pipefail
umbrant="$(realpath "$1")"
tools="$(realpath "${2:-$(dirname "${BASH_SOURCE[0]}")/../../tools/slurm}")"
work="$(mktemp -d /tmp/umbrant-merge-test.XXXXXX)"
chmod 755 "$work"
trap 'chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work"' EXIT
# The merge as another user (nobody, for the unreadable part) must be able
# to read the script, wherever the checkout lies: a copy in the work folder,
# which that user may enter, for every case alike.
mkdir -m 755 "$work/slurm"
cp "$tools/merge_shards.sh" "$work/slurm/"
chmod 644 "$work/slurm/merge_shards.sh"
merge="$work/slurm/merge_shards.sh"
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

grid=(--grid 40:42:1,-10:30:10)
years=(--from 1999 --to 2027)
# The tasks of one array: OUTDIR JOB N, then umbrant's options.
run_array() {
  local outdir="$1" job="$2" count="$3" i
  shift 3
  mkdir -p "$outdir"
  for ((i = 0; i < count; i++)); do
    SLURM_ARRAY_JOB_ID="$job" SLURM_ARRAY_TASK_ID="$i" SLURM_ARRAY_TASK_COUNT="$count" \
      bash "$tools/umbrant-array.sbatch" "$outdir" "$umbrant" "$@" ||
      { echo "task $i of job $job failed"; exit 1; }
  done
}
run_array "$work/good" 101 7 "${grid[@]}" "${years[@]}"
run_array "$work/json" 102 7 "${grid[@]}" "${years[@]}" --format json
run_array "$work/years" 103 7 "${grid[@]}" --from 2000 --to 2010
run_array "$work/five" 104 5 "${grid[@]}" "${years[@]}"
run_array "$work/earlier" 100 7 "${grid[@]}" "${years[@]}"
"$umbrant" "${grid[@]}" "${years[@]}" -q -o "$work/whole.csv"
"$umbrant" "${grid[@]}" "${years[@]}" --format json -q -o "$work/whole.json"

# One run's parts join into that run's output, to standard output and to -o.
for format in csv json; do
  parts="$work/good"
  [ "$format" = csv ] || parts="$work/json"
  if ! bash "$tools/merge_shards.sh" "$parts" 7 >"$work/joined.$format" ||
    ! cmp -s "$work/joined.$format" "$work/whole.$format"; then
    fail "join-$format: the joined parts differ from one run"
  fi
  rm -f "$work/joined.$format"
  mkdir "$work/out-$format"
  echo old >"$work/out-$format/whole"
  if ! bash "$tools/merge_shards.sh" -o "$work/out-$format/whole" "$parts" 7 ||
    ! cmp -s "$work/out-$format/whole" "$work/whole.$format"; then
    fail "join-$format-o: -o does not hold one run's output"
  fi
  [ "$(ls -A "$work/out-$format")" = whole ] || fail "join-$format-o: left $(ls -A "$work/out-$format")"
done

# The damages, each done in a fresh copy of the good parts (working folder:
# the copy). $1 of each is the folder of the parts.
swap() { mv "$1" "$1.swap"; mv "$2" "$1"; mv "$1.swap" "$2"; }
fused_rows() { sed -i '5{N;s/\r\n//}' "$1/part-00003.txt"; }          # two rows made one
truncated() { truncate -s -100 "$1/part-00003.txt"; }                  # cut inside a row
header_dropped() { sed -i 1d "$1/part-00003.txt"; }                    # its first line gone
row_dropped() { sed -i 3d "$1/part-00003.txt"; }
row_doubled() { sed -i '3p' "$1/part-00003.txt"; }
emptied() { : >"$1/part-00003.txt"; }
swapped() { swap "$1/part-00001.txt" "$1/part-00002.txt"; }
swapped_with_metas() {
  swap "$1/part-00001.txt" "$1/part-00002.txt"
  swap "$1/part-00001.meta" "$1/part-00002.meta"
}
from_other_years() { cp "$work/years/part-00003".* "$1/"; }
from_other_count() { cp "$work/five/part-00003".* "$1/"; }
json_among_csv() { cp "$work/json/part-00003".* "$1/"; }
# Task 4 did not run this time: the part of an earlier run with the same
# options is left in its place.
left_by_earlier_run() { rm "$1/part-00004".*; cp "$work/earlier/part-00004".* "$1/"; }
part_missing() { rm "$1/part-00004.txt"; }
meta_missing() { rm "$1/part-00004.meta"; }
part_beyond_count() { cp "$1/part-00006.txt" "$1/part-00007.txt"; cp "$1/part-00006.meta" "$1/part-00007.meta"; }
meta_beyond_count() { cp "$1/part-00006.meta" "$1/part-00012.meta"; }
part_is_folder() { rm "$1/part-00003.txt"; mkdir "$1/part-00003.txt"; }
part_is_fifo() { rm "$1/part-00003.txt"; mkfifo "$1/part-00003.txt"; }
meta_rows_garbled() { sed -i 's/^rows .*/rows 1x/' "$1/part-00003.meta"; }
meta_line_lost() { sed -i '/^format /d' "$1/part-00003.meta"; }
meta_emptied() { : >"$1/part-00003.meta"; }
meta_is_a_part() { cp "$1/part-00003.txt" "$1/part-00003.meta"; }
# Its checksum and rows both made to match the damaged part: the other
# parts still tell that it is not of this run.
meta_made_to_match() {
  sed -i 3d "$1/part-00003.txt"
  local sum rows
  sum="$(sha256sum <"$1/part-00003.txt")"
  rows=$(($(wc -l <"$1/part-00003.txt") - 1))
  sed -i -e "s/^sha256 .*/sha256 ${sum%% *}/" -e "s/^rows .*/rows $rows/" \
    -e 's/^job .*/job 999/' "$1/part-00003.meta"
}
unreadable() { chmod 000 "$1/part-00003.txt"; }

cases=(
  fused_rows truncated header_dropped row_dropped row_doubled emptied swapped
  swapped_with_metas from_other_years from_other_count json_among_csv left_by_earlier_run
  part_missing meta_missing part_beyond_count meta_beyond_count part_is_folder part_is_fifo
  meta_rows_garbled meta_line_lost meta_emptied meta_is_a_part meta_made_to_match unreadable
)
# Runs the merge on FOLDER N as the test's user or, for a part that root
# could read anyway, as nobody; checks the refusal: STATUS, one line on
# standard error, nothing on standard output, the old -o FILE kept, no
# temporary file beside it.
expect_refusal() {
  local name="$1" folder="$2" count="$3" status="$4" as=()
  if [ "$name" = unreadable ] && [ "$(id -u)" -eq 0 ]; then
    as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  fi
  local out="$work/case-out"
  rm -rf "$out"
  mkdir -m 777 "$out"
  echo old >"$out/whole"
  chmod 666 "$out/whole"
  local got=0
  "${as[@]}" bash "$merge" "$folder" "$count" >"$out/stdout" 2>"$out/stderr" || got=$?
  [ "$got" -eq "$status" ] || fail "$name: status $got, not $status"
  [ ! -s "$out/stdout" ] || fail "$name: wrote $(wc -c <"$out/stdout") bytes to standard output"
  [ "$(wc -l <"$out/stderr")" -eq 1 ] ||
    fail "$name: $(wc -l <"$out/stderr") lines on standard error: $(head -c 300 "$out/stderr")"
  got=0
  "${as[@]}" bash "$merge" -o "$out/whole" "$folder" "$count" \
    >"$out/o-stdout" 2>"$out/o-stderr" || got=$?
  [ "$got" -eq "$status" ] || fail "$name -o: status $got, not $status"
  [ "$(cat "$out/whole")" = old ] || fail "$name -o: the old file was replaced"
  [ ! -s "$out/o-stdout" ] || fail "$name -o: wrote to standard output"
  [ "$(cd "$out" && echo .merge_shards.*)" = '.merge_shards.*' ] || fail "$name -o: left a temporary file"
  echo "refused $name: $(cat "$out/stderr")"
}
for name in "${cases[@]}"; do
  folder="$work/case/$name"
  mkdir -p "$work/case"
  cp -a "$work/good" "$folder"
  chmod 755 "$work/case" "$folder"
  "$name" "$folder"
  expect_refusal "$name" "$folder" 7 1
  chmod -R u+rwX "$folder"
done
# The parts of an array of 5 given as 7, and those of 7 as 5.
expect_refusal five-as-seven "$work/five" 7 1
expect_refusal seven-as-five "$work/good" 5 1
# N as anything but a plain decimal, before bash's arithmetic could run what
# it holds.
bad_counts=('BASH_VERSINFO[$(touch '"$work"'/ran)0]' '' 0 07 -1 +7 7.0 ' 7' '7 ' 0x7 1e1
  1000001 99999999999999999999 'a[$(touch '"$work"'/ran)]')
for count in "${bad_counts[@]}"; do
  expect_refusal "N=$(printf '%q' "$count")" "$work/good" "$count" 2
done
[ ! -e "$work/ran" ] || fail "N ran a command inside it"
rm -f "$work/ran"

# The task removes what an earlier run left before it starts: a task that
# fails leaves no part and no meta.
cp -a "$work/earlier" "$work/failing"
status=0
SLURM_ARRAY_JOB_ID=105 SLURM_ARRAY_TASK_ID=3 SLURM_ARRAY_TASK_COUNT=7 \
  bash "$tools/umbrant-array.sbatch" "$work/failing" "$umbrant" "${grid[@]}" --from 1999 --to 99999 \
  2>/dev/null || status=$?
[ "$status" -ne 0 ] || fail "failing-task: a task with a bad option succeeded"
[ ! -e "$work/failing/part-00003.txt" ] && [ ! -e "$work/failing/part-00003.meta" ] ||
  fail "failing-task: the earlier run's part 3 is left"
# Slurm's numbers are checked as plain decimals before any arithmetic.
for variable in SLURM_ARRAY_TASK_COUNT SLURM_ARRAY_TASK_ID SLURM_ARRAY_JOB_ID SLURM_ARRAY_TASK_MAX SLURM_CPUS_PER_TASK; do
  status=0
  env SLURM_ARRAY_JOB_ID=106 SLURM_ARRAY_TASK_ID=0 SLURM_ARRAY_TASK_COUNT=7 \
    "$variable=x[\$(touch $work/ran)0]" \
    bash "$tools/umbrant-array.sbatch" "$work/failing" "$umbrant" "${grid[@]}" "${years[@]}" \
    2>"$work/task-stderr" || status=$?
  [ "$status" -eq 2 ] || fail "task-$variable: status $status, not 2"
  [ "$(wc -l <"$work/task-stderr")" -eq 1 ] || fail "task-$variable: not one line on standard error"
  [ ! -e "$work/ran" ] || fail "task-$variable: ran the command inside it"
  rm -f "$work/ran"
done

if [ "$failures" -ne 0 ]; then
  echo "merge_shards_test: $failures checks failed"
  exit 1
fi
echo "merge_shards_test: passed"
