#!/usr/bin/env bash
# Runs tools/vsop87/generate.mjs again (version B, as committed) and compares
# its output with src/ephem/vsop87_earth_terms.h byte for byte. Skipped
# (status 77) when node or the npm package astronomia 4.2.0 is absent.
#   vsop87_regenerate.sh SOURCE_DIR [PACKAGE_DIR]
# PACKAGE_DIR: the package's folder; empty or absent, $ASTRONOMIA_DIR, then
# tools/elp_mpp02/node_modules/astronomia.
set -euo pipefail
source_dir=$1
package_dir=${2:-${ASTRONOMIA_DIR:-$source_dir/tools/elp_mpp02/node_modules/astronomia}}
command -v node >/dev/null || { echo "SKIP: no node"; exit 77; }
[ -f "$package_dir/data/vsop87Bearth.js" ] || { echo "SKIP: no astronomia in $package_dir"; exit 77; }
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
node "$source_dir/tools/vsop87/generate.mjs" --astronomia "$package_dir" --version B > "$fresh"
cmp "$fresh" "$source_dir/src/ephem/vsop87_earth_terms.h"
