# shellcheck shell=bash
# Sourced by the scripts that drive the real program, tests and benchmarks:
#
#   fail TEXT            says what failed and ends the script.
#   begin_session        a scratch folder of the run's own ($work, removed at
#                        exit unless KEEP is set) and the processes to end at
#                        exit (the pids array).
#   start_display [WxH]  a display of the run's own (Xvfb, 1280 x 800 unless
#                        told another size) managed by openbox, so that
#                        "maximised" really happens; exports DISPLAY.
#   wait_for CMD...      runs CMD until it succeeds, for at most $WAIT
#                        seconds; fails (status 1) after that.
#
# What a script checks it waits for, and goes on as soon as it is there: on
# a machine busy with other work a window may take many seconds to appear,
# be maximised or be drawn, and that is no fault of the program's. $WAIT
# (XVFB_WAIT, 120 s unless told) leaves room for a machine ten times slower
# than the one the scripts were written on.
#
# A script with a $work, pids and fail() of its own calls start_display alone;
# a fail() defined before this file is sourced is kept.

declare -F fail >/dev/null || fail() { echo "FAIL: $*" >&2; exit 1; }

WAIT=${XVFB_WAIT:-120}
wait_for() {
  local end=$(( SECONDS + WAIT ))
  until "$@"; do
    (( SECONDS < end )) || return 1
    sleep 0.1
  done
}

begin_session() {
  work=$(mktemp -d)
  pids=()
  trap end_session EXIT
}

end_session() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -n "${KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}

# shellcheck disable=SC2120 # the size is optional
start_display() { # [WxH]
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x800}x24" -br -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  wait_for test -s "$work/display" || fail "Xvfb did not start"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
  exec 3>&-

  openbox >/dev/null 2>&1 &
  pids+=($!)
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_for wm_running || fail "the window manager did not start"
}

# Waits for the main window of a program to be shown and prints its id.
main_window() { # PID [NAME-PATTERN]
  local found=""
  shown() {
    kill -0 "$1" 2>/dev/null || fail "the program ended at start-up"
    found=$(xdotool search --onlyvisible --name "${2:-^Orvanta\$}" 2>/dev/null | head -n1 || true)
    [ -n "$found" ]
  }
  wait_for shown "$@" || fail "the window did not appear"
  echo "$found"
}

# Starts the accessibility bus on the session bus and waits until it answers.
start_accessibility_bus() {
  eval "$(dbus-launch --sh-syntax)"
  pids+=("$DBUS_SESSION_BUS_PID")
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  pids+=($!)
  a11y_bus() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
  wait_for a11y_bus || fail "the accessibility bus did not start"
}
