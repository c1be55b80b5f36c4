# Helpers for driving the program on a virtual X screen (sourced by scripts).

# Starts Xvfb on a free display, exports DISPLAY and stops it on exit.
start_virtual_screen() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  trap 'kill "$XVFB_PID" 2>/dev/null || true' EXIT
  export DISPLAY=":$n"
  local i
  for i in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  return 1
}

# Prints the id of the first visible window whose title contains $2,
# waiting up to $1 tenths of a second.
wait_for_named_window() {
  local limit=$1 name=$2 i wid
  for i in $(seq "$limit"); do
    wid=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1) || true
    if [ -n "$wid" ]; then echo "$wid"; return 0; fi
    sleep 0.1
  done
  echo "no window named '$name' appeared" >&2
  return 1
}

# The main window of the program.
wait_for_window() {
  wait_for_named_window 200 "Вычисление Ln"
}

# Clicks at a position of the window's client area.
click_client() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

screenshot_window() {
  import -window "$1" "$2"
}
