#!/usr/bin/env bash
# One task of a Slurm job array over the sites of a run: task I of N runs
# umbrant with --shard I/N and writes its part to OUTDIR/part-IIIII.txt,
# then, once the part is complete, its description OUTDIR/part-IIIII.meta,
# so that tools/slurm/merge_shards.sh can join the parts into the one run's
# output and refuse any set that is not one run's complete parts.
#
#   sbatch --array=0-$((N - 1)) --cpus-per-task=C tools/slurm/umbrant-array.sbatch \
#       OUTDIR UMBRANT [umbrant's options without --shard, -o and --jobs]
#
# UMBRANT is the path of the program as the compute nodes see it; each task
# uses the CPUs that Slurm gives it (--jobs from SLURM_CPUS_PER_TASK, else 1).
#
# The task first removes its part and meta, left by an earlier run, so a
# task that fails or does not run leaves no part behind; umbrant writes the
# part through its own commit (-o: the whole part or none). The meta file
# holds, one "key value" per line in this order:
#   umbrant-part 1        the layout of this file
#   job J                 SLURM_ARRAY_JOB_ID, the same for every task of the array
#   options H             sha256 of umbrant --version and the options (NUL-separated)
#   part I/N              the task's index and the array's count
#   format csv|json       csv when the part begins with umbrant's CSV header
#   rows R                lines of rows (the CSV header not counted)
#   first_site S          the site field of the first row as written (empty: no row)
#   last_site S           the same of the last row
#   sha256 X              sha256sum of the part
# The script is copied by sbatch to the node, so it uses nothing beside it.
#SBATCH --job-name=umbrant
#SBATCH --output=/dev/null
set -euo pipefail
usage="usage: sbatch --array=0-(N-1) umbrant-array.sbatch OUTDIR UMBRANT [options]"
if [ $# -lt 2 ]; then
  echo "$usage" >&2
  exit 2
fi
# Slurm's numbers, checked as plain decimals before any arithmetic uses them.
for name in SLURM_ARRAY_JOB_ID SLURM_ARRAY_TASK_ID SLURM_ARRAY_TASK_COUNT; do
  value="${!name:-}"
  if [ -z "$value" ]; then
    echo "$usage ($name is not set: not a task of a job array)" >&2
    exit 2
  fi
  if ! [[ "$value" =~ ^(0|[1-9][0-9]{0,17})$ ]]; then
    echo "umbrant-array: $name is $(printf '%q' "$value"), not a plain decimal number" >&2
    exit 2
  fi
done
for name in SLURM_ARRAY_TASK_MIN SLURM_ARRAY_TASK_MAX SLURM_CPUS_PER_TASK; do
  value="${!name:-}"
  if [ -n "$value" ] && ! [[ "$value" =~ ^(0|[1-9][0-9]{0,17})$ ]]; then
    echo "umbrant-array: $name is $(printf '%q' "$value"), not a plain decimal number" >&2
    exit 2
  fi
done
outdir="$1"
umbrant="$2"
shift 2
job="$SLURM_ARRAY_JOB_ID"
task="$SLURM_ARRAY_TASK_ID"
count="$SLURM_ARRAY_TASK_COUNT"
# The array's indices must run from 0 to N - 1 for the parts to tile the sites.
if [ "${SLURM_ARRAY_TASK_MIN:-0}" -ne 0 ] || [ "${SLURM_ARRAY_TASK_MAX:-$((count - 1))}" -ne $((count - 1)) ]; then
  echo "umbrant-array: the array must be 0-$((count - 1)) (--array=0-N-1, no step)" >&2
  exit 2
fi
part="$(printf '%s/part-%05d.txt' "$outdir" "$task")"
meta="${part%.txt}.meta"
rm -f -- "$part" "$meta"
# What shapes the output: the program's version and the options as given.
options="$({ "$umbrant" --version; printf '%s\0' "$@"; } | sha256sum)"
options="${options%% *}"
"$umbrant" "$@" --shard "$task/$count" --jobs "${SLURM_CPUS_PER_TASK:-1}" -q -o "$part"

# The part's description, from the part as written.
format=json
rows="$(wc -l <"$part")"
if [[ "$(head -n 1 "$part")" == site,site_lat,site_lon,* ]]; then
  format=csv
  rows=$((rows - 1))
fi
site_of() {
  # The site field of one row as written: a CSV field (quoted or not) or
  # the JSON value after {"site": .
  if [ "$format" = csv ]; then
    sed -E 's/^("([^"]|"")*"|[^,]*).*/\1/'
  else
    sed -E 's/^\{"site": ("([^"\\]|\\.)*"|[^,]*).*/\1/'
  fi
}
first_site=""
last_site=""
if [ "$rows" -gt 0 ]; then
  first_site="$(if [ "$format" = csv ]; then sed -n 2p "$part"; else head -n 1 "$part"; fi | site_of)"
  last_site="$(tail -n 1 "$part" | site_of)"
fi
checksum="$(sha256sum <"$part")"
checksum="${checksum%% *}"
temporary="$meta.$$.tmp"
trap 'rm -f -- "$temporary"' EXIT
printf 'umbrant-part 1\njob %s\noptions %s\npart %s/%s\nformat %s\nrows %s\nfirst_site %s\nlast_site %s\nsha256 %s\n' \
  "$job" "$options" "$task" "$count" "$format" "$rows" "$first_site" "$last_site" "$checksum" \
  >"$temporary"
mv -f -- "$temporary" "$meta"
