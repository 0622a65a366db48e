#!/usr/bin/env bash
# One task of a Slurm job array over the sites of a run: task I of N runs
# umbrant with --shard I/N and writes its part to OUTDIR/part-IIIII.txt
# (the name taking its place only once the part is complete), so that
# tools/slurm/merge_shards.sh can join the parts into the one run's output.
#
#   sbatch --array=0-$((N - 1)) --cpus-per-task=C tools/slurm/umbrant-array.sbatch \
#       OUTDIR UMBRANT [umbrant's options without --shard and -o]
#
# UMBRANT is the path of the program as the compute nodes see it; each task
# uses the CPUs that Slurm gives it (--jobs from SLURM_CPUS_PER_TASK, else 1).
#SBATCH --job-name=umbrant
#SBATCH --output=/dev/null
set -euo pipefail
if [ $# -lt 2 ] || [ -z "${SLURM_ARRAY_TASK_ID:-}" ] || [ -z "${SLURM_ARRAY_TASK_COUNT:-}" ]; then
  echo "usage: sbatch --array=0-(N-1) umbrant-array.sbatch OUTDIR UMBRANT [options]" >&2
  exit 2
fi
outdir="$1"
umbrant="$2"
shift 2
# The array's indices must run from 0 to N - 1 for the parts to tile the sites.
task="$SLURM_ARRAY_TASK_ID"
count="$SLURM_ARRAY_TASK_COUNT"
if [ "${SLURM_ARRAY_TASK_MIN:-0}" -ne 0 ] || [ "${SLURM_ARRAY_TASK_MAX:-$((count - 1))}" -ne $((count - 1)) ]; then
  echo "umbrant-array: the array must be 0-$((count - 1)) (--array=0-N-1, no step)" >&2
  exit 2
fi
part="$(printf '%s/part-%05d.txt' "$outdir" "$task")"
"$umbrant" "$@" --shard "$task/$count" --jobs "${SLURM_CPUS_PER_TASK:-1}" -q -o "$part"
