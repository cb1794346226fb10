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
#
# A script with a $work, pids and fail() of its own calls start_display alone;
# a fail() defined before this file is sourced is kept.

declare -F fail >/dev/null || fail() { echo "FAIL: $*" >&2; exit 1; }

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
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
  exec 3>&-

  openbox >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
}
