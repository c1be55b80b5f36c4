#!/usr/bin/env bash
# The page: installs what it needs (scripts/setup.sh web), builds it into
# static files (build/web/web/site: the HTML, the script, the program in
# WebAssembly, the font) and serves them on this machine, printing the
# address. The same files work from any static host.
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
echo "The page: $site ($(cat "$site"/* | wc -c) bytes; $(for f in "$site"/*; do gzip -9c "$f"; done | wc -c) bytes after gzip -9)"
[ "${1:-}" != --build ] || exit 0

port=${1:-8000}
echo "Serving the page at http://127.0.0.1:$port/ (Ctrl+C ends it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
