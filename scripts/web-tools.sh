#!/usr/bin/env bash
# The page's browser test needs chromium, node with npm, and playwright-core
# (pinned in web/package-lock.json). Installs what is missing where it can:
# chromium, nodejs and npm from Debian's packages when run as root, and
# playwright-core with npm ci into FOLDER (the build folder's web/). Never
# fails: what cannot be installed is said in one line, and the browser
# test then skips.
#   bash scripts/web-tools.sh FOLDER
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
folder="$1"
missing=()
command -v chromium >/dev/null 2>&1 || missing+=(chromium)
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${missing[*]} for the browser test ..."
    { apt-get update -qq &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null; } ||
      echo "could not install ${missing[*]}: the browser test will be skipped"
  else
    echo "the browser test needs ${missing[*]} (as root: apt-get install ${missing[*]}); it will be skipped"
  fi
fi
command -v npm >/dev/null 2>&1 || exit 0
mkdir -p "$folder"
if ! cmp -s "$here/web/package-lock.json" "$folder/package-lock.json" ||
   [ ! -d "$folder/node_modules/playwright-core" ]; then
  cp "$here/web/package.json" "$here/web/package-lock.json" "$folder/"
  (cd "$folder" && timeout 300 npm ci --no-audit --no-fund --ignore-scripts >/dev/null 2>&1) ||
    echo "could not install playwright-core with npm: the browser test will be skipped"
fi
exit 0
