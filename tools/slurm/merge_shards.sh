#!/usr/bin/env bash
# Joins the parts that the job array wrote (OUTDIR/part-00000.txt ... for
# N parts) into the output of one run over all the sites, on standard
# output: the parts in order, the CSV header line of the first part kept
# and those of the others dropped (JSON Lines have none). Fails, writing
# nothing, when a part is missing or the count does not match.
#
#   bash tools/slurm/merge_shards.sh OUTDIR N > whole.csv
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: merge_shards.sh OUTDIR N" >&2
  exit 2
fi
outdir="$1"
count="$2"
parts=()
for ((i = 0; i < count; i++)); do
  part="$(printf '%s/part-%05d.txt' "$outdir" "$i")"
  if [ ! -f "$part" ]; then
    echo "merge_shards: $part is missing" >&2
    exit 1
  fi
  parts+=("$part")
done
extra="$(printf '%s/part-%05d.txt' "$outdir" "$count")"
if [ -e "$extra" ]; then
  echo "merge_shards: $extra exists: more than $count parts" >&2
  exit 1
fi
# A CSV part begins with the header line "site,site_lat,site_lon,...".
csv=0
if [ "$(head -c 5 "${parts[0]}")" = "site," ]; then csv=1; fi
cat "${parts[0]}"
for part in "${parts[@]:1}"; do
  if [ "$csv" -eq 1 ]; then tail -n +2 "$part"; else cat "$part"; fi
done
