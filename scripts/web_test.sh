#!/usr/bin/env bash
# Tests the web edition in headless Chromium: installs what is missing
# (Emscripten, Node.js, npm, Chromium, poppler and the test's npm packages),
# builds the site into BUILD-webtest from the desktop build BUILD, and runs
# tests/web/browser.test.mjs (the pictures against the desktop's, languages,
# animation, addresses) and tests/web/page.test.mjs (the page's words,
# scale, short screens, touch, figures, print, offline) and
# tests/web/explorer.test.mjs (the explorer and practice) against it. Exits
# non-zero on any failure.
#
# usage: scripts/web_test.sh [BUILD] [-- test options, e.g. --only 703x318]
#        scripts/web_test.sh [BUILD] -- --bench [options of bench/web_bench.mjs]
#        runs the web benchmarks instead of the tests (make web-bench)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
base=${1:-build}
shift || true
[ "${1:-}" = -- ] && shift
case "$base" in /*) ;; *) base="$here/$base" ;; esac
site="${base%/}-webtest"

# Debian's packages are installed when a tool is missing. A machine that
# already has them from elsewhere (Node.js with its own npm, which Debian's
# npm package conflicts with) is left as it is.
chromium=${CHROMIUM:-/usr/bin/chromium}
if ! command -v node >/dev/null || ! command -v npm >/dev/null || ! command -v emcmake >/dev/null ||
   ! command -v em++ >/dev/null || ! command -v pdftoppm >/dev/null || [ ! -x "$chromium" ]; then
  bash "$here/scripts/setup.sh" web
fi

if [ ! -x "$base/orvanta-render" ]; then
  echo "web_test: $base/orvanta-render is missing: build the desktop program first (make build)" >&2
  exit 1
fi

# The test's packages, exactly as locked; the browser is Debian's, so nothing
# is downloaded besides the packages.
cd "$here/tests/web"
export npm_config_audit=false npm_config_fund=false npm_config_update_notifier=false
export PUPPETEER_SKIP_DOWNLOAD=1
if ! npm ci --no-audit --no-fund --prefer-offline --loglevel=error; then
  echo "web_test: npm ci failed" >&2
  exit 1
fi

bash "$here/scripts/web_build.sh" "$base" "$site"

if [ "${1:-}" = --bench ]; then
  shift
  exec node "$here/bench/web_bench.mjs" --build "$base" --site "$site" "$@"
fi
status=0
node "$here/tests/web/browser.test.mjs" --build "$base" --site "$site" "$@" || status=1
node "$here/tests/web/page.test.mjs" --build "$base" --site "$site" "$@" || status=1
node "$here/tests/web/explorer.test.mjs" --build "$base" --site "$site" "$@" || status=1
exit $status
