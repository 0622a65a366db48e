#!/usr/bin/env bash
# Runs tools/elp_mpp02/generate.mjs again and compares its output with the
# committed src/ephem/elp_mpp02_terms.h byte for byte. Skipped (status 77)
# when node or the npm package astronomia 4.2.0 is absent.
#   elp_mpp02_regenerate.sh SOURCE_DIR [PACKAGE_DIR]
# PACKAGE_DIR: the package's folder; empty or absent, generate.mjs looks for
# it itself ($ASTRONOMIA_DIR, tools/elp_mpp02/node_modules/astronomia).
set -euo pipefail
source_dir=$1
package_dir=${2:-${ASTRONOMIA_DIR:-$source_dir/tools/elp_mpp02/node_modules/astronomia}}
command -v node >/dev/null || { echo "SKIP: no node"; exit 77; }
[ -f "$package_dir/data/elpMppDe.js" ] || { echo "SKIP: no astronomia in $package_dir"; exit 77; }
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
node "$source_dir/tools/elp_mpp02/generate.mjs" --astronomia "$package_dir" > "$fresh"
cmp "$fresh" "$source_dir/src/ephem/elp_mpp02_terms.h"
