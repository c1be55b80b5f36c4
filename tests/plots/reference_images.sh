#!/usr/bin/env bash
# Reference images of the two plots: renders a table of inputs with
# `lnchain-cli render` at device pixel ratios 1, 1.5 and 2 and writes one line
# per picture:
#
#   <case> <ratio> <function|error> <sha256 of the decoded RGBA pixels> <width>x<height>
#
# The digest is taken over the pixels ImageMagick decodes, not over the PNG
# file, so a change of PNG encoder does not count as a change of the plots.
# Two commits draw the same plots when their files are the same; the one
# recorded is tests/plots/reference_images.txt (ctest plot_reference_images
# compares the built lnchain-cli with it).
#
#   tests/plots/reference_images.sh OUT_FILE
#       renders with $LNCHAIN_CLI (default: build/release/lnchain-cli of the
#       checkout this script is in)
#   tests/plots/reference_images.sh --commit REV OUT_FILE
#       builds lnchain-cli of REV (Release, in a temporary git worktree that is
#       removed on exit) and renders with it; REV may be older than this script
#
# Then `diff` two such files. Exit status 0 when every picture was written.
set -euo pipefail

# Name and the arguments of `lnchain-cli render`.
cases=(
  "default  --links 2 --from -0.4 --to 1"
  "library7 --links 7 --from -0.4 --to 1 --library"
  "wide3    --links 3 --from -0.9 --to 3 --library"
  "tiny     --links 2 --from 0.1 --to 0.1000001"
  "rounding --links 2 --from 1e-7 --to 1.000001e-7"
  "pole7    --links 7 --from -0.99 --to 0.5 --library"
  "asym     --links 2 --from -0.05 --to 2"
  "libfail  --links 2 --from -1.5 --to 1 --library"
)
ratios=(1 1.5 2)

usage() { echo "usage: $0 [--commit REV] OUT_FILE" >&2; exit 2; }
commit=
while [[ $# -gt 0 ]]; do
  case $1 in
    --commit) [[ $# -ge 2 ]] || usage; commit=$2; shift 2 ;;
    -*) usage ;;
    *) break ;;
  esac
done
[[ $# -eq 1 ]] || usage
out=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

work=$(mktemp -d)
tree=
cleanup() {
  if [[ -n $tree ]]; then
    git -C "$root" worktree remove --force "$tree" || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

if [[ -n $commit ]]; then
  tree=$work/src
  git -C "$root" worktree add --quiet --detach "$tree" "$commit"
  echo "building lnchain-cli of $(git -C "$tree" rev-parse --short HEAD)" >&2
  if ! { nice -n 19 cmake -S "$tree" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
           -DLNCHAIN_BUILD_TESTS=OFF -DLNCHAIN_BUILD_BENCH=OFF &&
         nice -n 19 cmake --build "$work/build" --target lnchain-cli -j2; } >"$work/build.log" 2>&1; then
    tail -n 40 "$work/build.log" >&2
    exit 1
  fi
  cli=$(find "$work/build" -type f -name lnchain-cli -perm -u+x | head -n 1)
else
  cli=${LNCHAIN_CLI:-$root/build/release/lnchain-cli}
fi
[[ -x $cli ]] || { echo "$0: no lnchain-cli at '$cli' (build it, or set LNCHAIN_CLI)" >&2; exit 1; }

# lnchain-cli sets the platform and the scale itself; these would still change
# what it draws.
unset QT_SCREEN_SCALE_FACTORS QT_FONT_DPI QT_ENABLE_HIGHDPI_SCALING
# The labels' decimal separator follows the locale: the references are drawn
# with the full stop of C.UTF-8, whatever the session's language.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE

list=$work/list
: >"$list"
for entry in "${cases[@]}"; do
  read -r name args <<<"$entry"
  for ratio in "${ratios[@]}"; do
    f=$work/function.png e=$work/error.png
    rm -f "$f" "$e"
    status=0
    # shellcheck disable=SC2086  # args are words without spaces
    "$cli" render $args --scale "$ratio" --function-out "$f" --error-out "$e" 2>"$work/stderr" || status=$?
    # Status 1 with both pictures written: a plot the window could not draw.
    if [[ $status -gt 1 || ! -s $f || ! -s $e ]]; then
      echo "$0: case $name at ratio $ratio: status $status" >&2
      cat "$work/stderr" >&2
      exit 1
    fi
    for kind in function error; do
      png=$work/$kind.png
      digest=$(convert "$png" -depth 8 rgba:- | sha256sum)
      size=$(identify -format '%wx%h' "$png")
      echo "$name $ratio $kind ${digest%% *} $size" >>"$list"
    done
  done
done
mv "$list" "$out"
