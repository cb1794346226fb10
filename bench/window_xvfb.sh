#!/usr/bin/env bash
# The real window's costs under Xvfb (1920 x 1080) and a window manager, each
# beside its floor, the minimal Qt window (bench/minimal_window.cpp) measured
# in the same run:
#   start-up: from launching to the axes of the first diagram on the screen,
#             against the minimal window's first frame (median of RUNS);
#   memory:   resident memory after every topic and the animation have been
#             shown, against the minimal window's (the goal: at most 8 MB more);
#   animation: processor time over 20 s of the light front, against the
#             minimal window repainting one 64 x 64 area 20 times a second
#             (the goal: at most 1.5 times);
#   idle:     processor time over 5 s with nothing moving (the goal: none).
#
# usage: bench/window_xvfb.sh ORVANTA MINIMAL_WINDOW [RUNS]
set -euo pipefail

orvanta=$(realpath "$1")
minimal=$(realpath "$2")
runs=${3:-5}
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

bench=$(cd "$(dirname "$0")" && pwd)
source "$bench/../tests/xvfb_display.sh"
start_display 1920x1080
cd "$work"
export XDG_CONFIG_HOME="$work/config" LC_ALL=C LANG=C

PYTHONPATH="$bench" python3 - "$orvanta" "$minimal" "$runs" <<'PY'
import os, statistics, subprocess, sys, time

import xscreen

orvanta, minimal, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
W, H = 1920, 1080
TICK = os.sysconf("SC_CLK_TCK")

def white_in_column(left, top, h):
    """Whether a column of the screen has a white pixel."""
    rows = xscreen.pixels(left, top, 2, h)
    return bool(rows) and any(row[0] == (255, 255, 255) for row in rows)

def probe():
    # Below the tool strip, down to above the bottom strip, at a third of the
    # width: it crosses the horizontal axis of every topic and the minimal
    # window's line.
    return white_in_column(W // 3, 80, H - 160)

def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK

def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0

def xdo(*args):
    subprocess.run(["xdotool", *args], check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def window_of(title):
    for _ in range(100):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                             capture_output=True, text=True).stdout.split()
        if out:
            return out[0]
        time.sleep(0.1)
    sys.exit(f"FAIL: no window {title}")

def start(program, *args):
    return subprocess.Popen([program, *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def stop(app):
    app.terminate()
    app.wait()
    time.sleep(0.5)

def first_picture(program, *args):
    if probe():
        sys.exit("FAIL: the screen is not black before a start")
    t0 = time.monotonic()
    app = start(program, *args)
    while time.monotonic() - t0 < 20:
        if probe():
            t = time.monotonic() - t0
            stop(app)
            return t
        time.sleep(0.002)
    sys.exit(f"FAIL: {program} showed nothing within 20 s")

def ratio_line(name, value, floor, unit, goal):
    r = value / floor if floor else float("inf")
    verdict = "met" if r <= goal else "missed"
    print(f"{name}: {value:.{2 if unit == 's' else 0}f} {unit} beside the floor {floor:.{2 if unit == 's' else 0}f} {unit}: "
          f"{r:.2f} times (goal {goal}: {verdict})")

# Start-up, alternating the two programs.
ours, floors = [], []
for _ in range(runs):
    floors.append(first_picture(minimal, "--still"))
    ours.append(first_picture(orvanta))
ratio_line("start-up to the first picture, median", statistics.median(ours) * 1000,
           statistics.median(floors) * 1000, "ms", 1.15)

# Memory: the minimal window, then the program after every topic and the
# animation.
app = start(minimal, "--still")
window_of("minimal")
time.sleep(2)
floor_kb = rss_kb(app.pid)
stop(app)
app = start(orvanta)
wid = window_of("^Orvanta$")
time.sleep(2)
def choose_topic(downs, home=False):
    xdo("mousemove", "--window", wid, "200", "12", "click", "1")
    time.sleep(0.4)
    keys = (["Home"] if home else []) + ["Down"] * downs + ["Return"]
    xdo("key", *keys)
    xdo("mousemove", "--window", wid, "300", str(H - 200))
for topic in range(1, 11):
    choose_topic(1)
    time.sleep(0.6 if topic != 1 else 4)
choose_topic(1, home=True)
time.sleep(21)  # the whole animation, to its limit
idle0 = cpu_seconds(app.pid)
time.sleep(5)
idle = cpu_seconds(app.pid) - idle0
ours_kb = rss_kb(app.pid)
print(f"memory after every topic and the animation: {ours_kb} kB beside the minimal window's {floor_kb} kB: "
      f"{ours_kb - floor_kb} kB more (goal 8192 kB: {'met' if ours_kb - floor_kb <= 8192 else 'missed'})")
print(f"idle: {idle:.2f} s of processor over 5 s with nothing moving (goal 0: {'met' if idle < 0.05 else 'missed'})")

# The animation against a small repaint 20 times a second.
choose_topic(0)          # another topic, then the postulates again: from frame 0
time.sleep(0.5)
choose_topic(1, home=True)
t0 = cpu_seconds(app.pid)
time.sleep(20)
anim = cpu_seconds(app.pid) - t0
stop(app)
app = start(minimal, "--repaint")
window_of("minimal")
time.sleep(1)
t0 = cpu_seconds(app.pid)
time.sleep(20)
floor = cpu_seconds(app.pid) - t0
stop(app)
ratio_line("animation over 20 s, processor time", anim, floor, "s", 1.5)
PY
