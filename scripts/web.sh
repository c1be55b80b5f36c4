#!/usr/bin/env bash
# The page: installs what it needs (scripts/setup.sh web), builds it into
# static files (build/web/web/site: the HTML, the scripts, the program in
# WebAssembly, the font, the icons, the manifest and the service worker, each
# text also precompressed) and serves them on this machine with the page's
# Content Security Policy (scripts/serve_page.py), printing the address. The
# same files work from any static host.
#
#   scripts/web.sh [PORT]        build and serve on 127.0.0.1:PORT (default 8000)
#   scripts/web.sh --build       build only
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh web

# (The web build preset tells Emscripten's optimizer, which loads Debian's
# acorn, where Debian keeps its node modules: a node from elsewhere does
# not look there.)
cmake --preset web >/dev/null
cmake --build --preset web
site=build/web/web/site
# A first visit fetches the window's files; the charts' program comes when
# the part below the window is first needed.
files=$(find "$site" -maxdepth 1 -type f ! -name "*.gz" ! -name "*.br" ! -name "lnchain-charts.*" | sort)
later=$(find "$site" -maxdepth 1 -type f -name "lnchain-charts.*" ! -name "*.gz" ! -name "*.br" | sort)
size() { echo "$(cat "$@" | wc -c) bytes, $(for f in "$@"; do gzip -9c "$f"; done | wc -c) after gzip -9"; }
echo "The page: $site (a first visit $(size $files); the charts' program $(size $later))"
[ "${1:-}" != --build ] || exit 0

exec python3 scripts/serve_page.py "$site" "${1:-8000}"
