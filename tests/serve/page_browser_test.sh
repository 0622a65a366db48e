#!/usr/bin/env bash
# The page's browser test, or a plain line and status 77 (CTest's skip)
# where this machine lacks chromium, node or playwright-core (installed
# into the build folder by scripts/web-tools.sh).
#   page_browser_test.sh UMBRANT PLAYWRIGHT_DIR [SCREENSHOT.png [CANON_SCREENSHOT.png]]
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
umbrant="$1"
playwright_dir="$(cd "$2" 2>/dev/null && pwd || echo "$2")"
chromium="$(command -v chromium || command -v chromium-browser || true)"
if [ -z "$chromium" ]; then echo "skipped: no chromium on PATH"; exit 77; fi
if ! command -v node >/dev/null 2>&1; then echo "skipped: no node on PATH"; exit 77; fi
if [ ! -d "$playwright_dir/node_modules/playwright-core" ]; then
  echo "skipped: playwright-core is not installed in $playwright_dir (bash scripts/web-tools.sh)"
  exit 77
fi
export UMBRANT_PLAYWRIGHT_DIR="$playwright_dir"
exec node "$here/page_browser_test.mjs" "$umbrant" "$chromium" "${3:-}" "${4:-}"
