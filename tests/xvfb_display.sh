# Sourced by the scripts that drive the real program: a display of their own
# (Xvfb, 1280 x 800 unless told another size) managed by openbox, so that
# "maximised" really happens. Expects $work, the pids array and fail() from
# the caller; exports DISPLAY.
start_display() { # [WxH]
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "${1:-1280x800}x24" -br -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  local i
  for i in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  exec 3>&-

  openbox >/dev/null 2>&1 &
  pids+=($!)
  for i in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
}
