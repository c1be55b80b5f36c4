#!/usr/bin/env bash
# lnchain-cli's pictures as whole processes against gnuplot drawing the same:
# render to PNG, SVG and PDF against gnuplot's pngcairo, svg and pdfcairo jobs
# (bench/gnuplot/job.gp), digits and converge --plot beside them. The timing
# and the targets are bench/render_vs_gnuplot.py's (timed by
# bench/time_processes.py); this installs the yardstick first when it is
# missing.
#
#   bench/render_vs_gnuplot.sh [BUILD_DIR]      (default build/release; RUNS=21)
#
# gnuplot is the yardstick only: no test needs it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/release}

if ! command -v gnuplot >/dev/null; then
  echo "Installing gnuplot-nox (the yardstick of this benchmark)"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends gnuplot-nox
fi
exec python3 "$here/render_vs_gnuplot.py" "$build"
