#!/usr/bin/env bash
# Start-up of the real program under Xvfb and a window manager: the time from
# launching it to its tool strip on the screen, and to the axes of the first
# diagram on the screen (a column across the diagram area is no longer all
# black). The screen is read straight from the X server every 2 ms.
# bench_startup times the same start-up inside one process, beside a floor.
# With MINIMAL_WINDOW, each run also times its floor, the minimal Qt window
# (bench/minimal_window.cpp) to its first frame through the same column.
#
# usage: bench/startup_xvfb.sh ORVANTA [RUNS] [MINIMAL_WINDOW]   (default 5 runs)
set -euo pipefail

orvanta=$(realpath "$1")
runs=${2:-5}
minimal=${3:+$(realpath "$3")}

# A display of its own, with a window manager.
bench=$(cd "$(dirname "$0")" && pwd)
source "$bench/../tests/xvfb_display.sh"
begin_session
start_display

cd "$work"
LC_ALL=C LANG=C PYTHONPATH="$bench" python3 - "$orvanta" "$runs" "$minimal" <<'PY'
import statistics, subprocess, sys, time

import xscreen

orvanta, runs, minimal = sys.argv[1], int(sys.argv[2]), sys.argv[3]

def lit(left, top, w, h):
    """Whether any pixel of the rectangle on the screen is not black."""
    rows = xscreen.pixels(left, top, w, h)
    return bool(rows) and any(any(p) for row in rows for p in row)

# The maximised window's tool strip lies just under the title bar; a column at
# a third of the screen's width, from below the strip to the bottom panel,
# crosses the horizontal axis of every topic.
def strip():
    return lit(0, 35, 1280, 1)

def axes():
    return lit(420, 60, 2, 640)

def floor_frame(run):
    """The minimal window's first frame: its line across the same column."""
    start = time.monotonic()
    app = subprocess.Popen([minimal, "--still"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    t = None
    while time.monotonic() - start < 20:
        if axes():
            t = time.monotonic() - start
            break
        time.sleep(0.002)
    app.terminate()
    app.wait()
    if t is None:
        sys.exit(f"FAIL: the minimal window showed nothing within 20 s (run {run})")
    time.sleep(0.5)
    return t

shown, drawn, floors = [], [], []
for run in range(1, runs + 1):
    if strip() or axes():
        sys.exit(f"FAIL: the screen is not black before run {run}")
    if minimal:
        floors.append(floor_frame(run))
    if strip() or axes():
        sys.exit(f"FAIL: the screen is not black before run {run}")
    start = time.monotonic()
    app = subprocess.Popen([orvanta], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    t_shown = t_drawn = None
    while time.monotonic() - start < 20:
        now = time.monotonic() - start
        if t_shown is None and strip():
            t_shown = now
        if t_shown is not None and axes():
            t_drawn = time.monotonic() - start
            break
        if app.poll() is not None:
            sys.exit("FAIL: the program ended")
        time.sleep(0.002)
    app.terminate()
    app.wait()
    if t_drawn is None:
        sys.exit(f"FAIL: no diagram on the screen within 20 s (run {run})")
    print(f"run {run}: tool strip shown after {t_shown * 1000:.0f} ms, axes drawn after {t_drawn * 1000:.0f} ms"
          + (f" (the minimal window's first frame after {floors[-1] * 1000:.0f} ms)" if minimal else ""))
    shown.append(t_shown)
    drawn.append(t_drawn)
    time.sleep(0.5)

print(f"startup under Xvfb, median of {runs}: tool strip shown {statistics.median(shown) * 1000:.0f} ms, "
      f"axes drawn {statistics.median(drawn) * 1000:.0f} ms"
      + (f" beside the floor {statistics.median(floors) * 1000:.0f} ms: "
         f"{statistics.median(drawn) / statistics.median(floors):.2f} times" if minimal else ""))
PY
