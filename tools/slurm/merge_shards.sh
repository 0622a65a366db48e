#!/usr/bin/env bash
# Joins the parts that the job array (umbrant-array.sbatch) wrote,
# OUTDIR/part-00000.txt ... for N parts, into the output of one run over all
# the sites: the parts in order, the CSV header line of the first part kept
# and those of the others dropped (JSON Lines have none).
#
#   bash tools/slurm/merge_shards.sh OUTDIR N > whole.csv
#   bash tools/slurm/merge_shards.sh -o whole.csv OUTDIR N
#
# Before it writes a byte it checks that the parts are one run's complete
# set: every part 0 to N-1 and its meta file are there and no part N or
# beyond; each meta is well formed and names its own place I/N; all name
# the same job, the same options and the same format; each part is readable
# and has the checksum and the number of rows its meta gives; the CSV parts
# begin with the same header. Any failure is one line on standard error and
# status 1, with nothing written. With -o FILE the join goes to a temporary
# file beside FILE that takes FILE's name only once complete, so FILE is
# either the old one or the whole new one. N is a plain decimal, 1 to
# 1000000 (umbrant's --shard limit). The parts must not change while the
# merge runs.
set -euo pipefail
usage="usage: merge_shards.sh [-o FILE] OUTDIR N"
destination=""
if [ $# -ge 1 ] && [ "$1" = "-o" ]; then
  if [ $# -lt 2 ]; then
    echo "$usage" >&2
    exit 2
  fi
  destination="$2"
  shift 2
fi
if [ $# -ne 2 ]; then
  echo "$usage" >&2
  exit 2
fi
outdir="$1"
count="$2"
shown() { printf '%q' "$1"; }
refuse() {
  echo "merge_shards: $*" >&2
  exit 1
}
# Checked as text before any arithmetic sees it: bash evaluates a variable's
# value inside $(( )) as an expression.
if ! [[ "$count" =~ ^[1-9][0-9]{0,5}$ ]] && [ "$count" != 1000000 ]; then
  echo "merge_shards: N is $(shown "$count"), not a plain decimal number from 1 to 1000000 ($usage)" >&2
  exit 2
fi
[ -d "$outdir" ] || refuse "$(shown "$outdir") is not a folder"

hex64='^[0-9a-f]{64}$'
decimal='^(0|[1-9][0-9]{0,17})$'
# The meta file of one part, read into meta_* (its lines in their order).
read_meta() {
  local file="$1" index=0 key value line
  local keys=(umbrant-part job options part format rows first_site last_site sha256)
  local -a values=() lines=()
  # A meta is some 300 bytes: anything much larger is not one.
  local size
  size="$(stat -c %s -- "$file" 2>/dev/null)" || refuse "$(shown "$file") cannot be read"
  [ "$size" -le 4096 ] || refuse "$(shown "$file"): $size bytes, too large for a part's meta"
  mapfile -t lines 2>/dev/null <"$file" || refuse "$(shown "$file") cannot be read"
  for line in "${lines[@]}"; do
    [ "$index" -lt "${#keys[@]}" ] || refuse "$(shown "$file"): more lines than a part's meta has"
    key="${line%% *}"
    value="${line#* }"
    [ "$key" = "${keys[index]}" ] && [ "$line" != "$key" ] ||
      refuse "$(shown "$file"): line $((index + 1)) is not '${keys[index]} VALUE'"
    values+=("$value")
    index=$((index + 1))
  done
  [ "$index" -eq "${#keys[@]}" ] || refuse "$(shown "$file"): ends before its '${keys[index]}' line"
  meta_layout="${values[0]}"
  meta_job="${values[1]}"
  meta_options="${values[2]}"
  meta_part="${values[3]}"
  meta_format="${values[4]}"
  meta_rows="${values[5]}"
  meta_sha256="${values[8]}"
  [ "$meta_layout" = 1 ] || refuse "$(shown "$file"): not a meta of this layout"
  [[ "$meta_job" =~ $decimal ]] || refuse "$(shown "$file"): the job is not a number"
  [[ "$meta_options" =~ $hex64 ]] || refuse "$(shown "$file"): the options are not a sha256"
  [[ "$meta_format" =~ ^(csv|json)$ ]] || refuse "$(shown "$file"): the format is not csv or json"
  [[ "$meta_rows" =~ $decimal ]] || refuse "$(shown "$file"): the rows are not a number"
  [[ "$meta_sha256" =~ $hex64 ]] || refuse "$(shown "$file"): the checksum is not a sha256"
}

parts=()
first_job=""
first_options=""
first_format=""
header=""
for ((i = 0; i < count; i++)); do
  part="$(printf '%s/part-%05d.txt' "$outdir" "$i")"
  meta="${part%.txt}.meta"
  [ -e "$part" ] || refuse "$(shown "$part") is missing: task $i did not finish"
  [ -f "$part" ] || refuse "$(shown "$part") is not a regular file"
  [ -e "$meta" ] || refuse "$(shown "$meta") is missing: task $i did not finish"
  [ -f "$meta" ] || refuse "$(shown "$meta") is not a regular file"
  read_meta "$meta"
  [ "$meta_part" = "$i/$count" ] ||
    refuse "$(shown "$part"): its meta says part $(shown "$meta_part"), not $i/$count"
  if [ "$i" -eq 0 ]; then
    first_job="$meta_job"
    first_options="$meta_options"
    first_format="$meta_format"
  fi
  [ "$meta_job" = "$first_job" ] ||
    refuse "$(shown "$part") is of job $meta_job, part 0 of job $first_job: not one run's parts"
  [ "$meta_options" = "$first_options" ] ||
    refuse "$(shown "$part") was run with other options than part 0"
  [ "$meta_format" = "$first_format" ] ||
    refuse "$(shown "$part") is $meta_format, part 0 is $first_format"
  # Reads the whole part: an unreadable one fails here, before any output.
  checksum="$(sha256sum 2>/dev/null <"$part")" || refuse "$(shown "$part") cannot be read"
  [ "${checksum%% *}" = "$meta_sha256" ] ||
    refuse "$(shown "$part") differs from what task $i wrote (its checksum is not its meta's)"
  lines="$(wc -l 2>/dev/null <"$part")" || refuse "$(shown "$part") cannot be read"
  rows="$lines"
  if [ "$meta_format" = csv ]; then
    line="$(head -n 1 -- "$part" 2>/dev/null)" || refuse "$(shown "$part") cannot be read"
    [[ "$line" == site,site_lat,site_lon,* ]] || refuse "$(shown "$part") does not begin with the CSV header"
    [ "$i" -eq 0 ] && header="$line"
    [ "$line" = "$header" ] || refuse "$(shown "$part") has another CSV header than part 0"
    rows=$((lines - 1))
  fi
  [ "$rows" = "$meta_rows" ] || refuse "$(shown "$part") has $rows rows, its meta says $meta_rows"
  parts+=("$part")
done
# A part at N or beyond is of a larger array: the set is not one run's.
shopt -s nullglob
for part in "$outdir"/part-*.txt "$outdir"/part-*.meta; do
  name="${part##*/part-}"
  index="${name%.*}"
  if [[ "$index" =~ ^[0-9]+$ ]] && [ "$((10#$index))" -ge "$count" ]; then
    refuse "$(shown "$part") exists: more than $count parts"
  fi
done

join_parts() {
  cat -- "${parts[0]}"
  local part
  for part in "${parts[@]:1}"; do
    if [ "$first_format" = csv ]; then tail -n +2 -- "$part"; else cat -- "$part"; fi
  done
}
if [ -z "$destination" ]; then
  join_parts
  exit 0
fi
[ ! -d "$destination" ] || refuse "$(shown "$destination") is a folder"
folder="$(dirname -- "$destination")"
temporary="$(mktemp "$folder/.merge_shards.XXXXXX")" ||
  refuse "cannot create a temporary file in $(shown "$folder")"
trap 'rm -f -- "$temporary"' EXIT
# mktemp makes it 0600; the join gets the mode a new file gets.
chmod "$(printf '%o' $((0666 & ~0$(umask))))" "$temporary"
join_parts >"$temporary" || refuse "cannot write $(shown "$temporary")"
sync -- "$temporary" 2>/dev/null || true
mv -f -- "$temporary" "$destination" || refuse "cannot rename the join to $(shown "$destination")"
trap - EXIT
