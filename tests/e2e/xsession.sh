# Helpers for driving the program on a virtual X screen (sourced by scripts).
#
# E2E_PATIENCE (a whole number, 1 unless set) multiplies every wait: a program
# run through an emulator (another processor's build under qemu-user) starts
# and answers that much more slowly.
patience=${E2E_PATIENCE:-1}

# Waits $1 seconds (a decimal) times the patience.
pause() {
  sleep "$(awk -v s="$1" -v p="$patience" 'BEGIN { print s * p }')"
}

# Starts Xvfb on a display number it picks itself (so parallel runs never
# share one), exports DISPLAY and stops the server on exit.
start_virtual_screen() {
  local numfile i
  numfile=$(mktemp)
  Xvfb -displayfd 1 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp >"$numfile" 2>>"${XVFB_LOG:-/dev/null}" &
  XVFB_PID=$!
  trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
  trap 'exit 143' INT TERM
  for i in $(seq 100); do
    if [ -s "$numfile" ]; then
      export DISPLAY=":$(head -1 "$numfile")"
      if xdpyinfo >/dev/null 2>&1; then
        rm -f "$numfile"
        return 0
      fi
    fi
    sleep 0.1
  done
  echo "Xvfb did not start" >&2
  return 1
}

# Prints the id of the first visible window whose title matches $2, waiting
# up to $1 tenths of a second, or until process $3 (when given) has ended.
wait_for_named_window() {
  local limit=$(($1 * patience)) name=$2 owner=${3:-} i wid
  for i in $(seq "$limit"); do
    wid=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1) || true
    if [ -n "$wid" ]; then echo "$wid"; return 0; fi
    if [ -n "$owner" ] && ! kill -0 "$owner" 2>/dev/null; then
      echo "process $owner ended before its window appeared" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "no window named '$name' appeared" >&2
  return 1
}

# The main window of the program ($1: its process, optional).
wait_for_window() {
  wait_for_named_window 200 "Ln\\(1\\+X\\)" "${1:-}"
}

# Clicks at a position of the window's client area.
click_client() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

screenshot_window() {
  import -window "$1" "$2"
}
