#!/usr/bin/env bash
# The real window's costs under Xvfb and a window manager, on a screen of the
# given size (1920 x 1080 unless told another), each beside its floor, the
# minimal Qt window (bench/minimal_window.cpp) measured in the same run:
#   start-up: from launching to the axes of the first diagram on the screen,
#             against the minimal window's first frame (median of RUNS);
#   memory:   resident memory after every topic and the animation have been
#             shown, against the minimal window's (the goal: at most 8 MB more);
#   animation: processor time of the program and of the X server over the
#             same interval of the light front, against the same two for the
#             minimal window repainting one 64 x 64 square 20 times a second
#             and nothing else (the goal: the sum at most 1.5 times). The
#             light front stops at a limit that depends on the window's width
#             (about 0.22 frames a pixel, 20 frames a second: 14.8 s at 1366
#             wide), so the interval is the animation's length at this width
#             less a margin, at most 20 s, and the script checks that the
#             front still moves at its end. The floor window's paints are
#             checked: only the square, about 20 a second;
#   idle:     processor time over 5 s with nothing moving (the goal: none).
#
# usage: bench/window_xvfb.sh ORVANTA MINIMAL_WINDOW [WxH] [RUNS]
set -euo pipefail

orvanta=$(realpath "$1")
minimal=$(realpath "$2")
size=${3:-1920x1080}
runs=${4:-5}

bench=$(cd "$(dirname "$0")" && pwd)
source "$bench/../tests/xvfb_display.sh"
begin_session
start_display "$size"
xvfb=${pids[0]}
cd "$work"
export XDG_CONFIG_HOME="$work/config" LC_ALL=C LANG=C

PYTHONPATH="$bench" python3 - "$orvanta" "$minimal" "$size" "$runs" "$xvfb" <<'PY'
import math, os, statistics, subprocess, sys, time

import xscreen

orvanta, minimal, size, runs, xvfb = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
W, H = (int(v) for v in size.split("x"))
TICK = os.sysconf("SC_CLK_TCK")
FRAME = 0.05       # both programs' animation clock
LONGEST = 20.0     # the longest interval measured
MARGIN = 1.0       # kept from the end of the animation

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

def geometry(wid):
    """The window's client area on the screen: x, y, width, height."""
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], capture_output=True, text=True).stdout
    g = dict(line.split("=", 1) for line in out.split() if "=" in line)
    return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

def start(program, *args, out=subprocess.DEVNULL):
    return subprocess.Popen([program, *args], stdout=out, stderr=subprocess.DEVNULL)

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

print(f"# the window on a {W} x {H} screen")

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
left, top, client_w, client_h = geometry(wid)
# The light front's last frame is the first n with n >= width / 4 * cos 30°.
frames = math.ceil(client_w / 4 * math.cos(math.pi / 6))
length = frames * FRAME
interval = min(LONGEST, length - MARGIN)
if interval < 5:
    sys.exit(f"FAIL: the animation at {client_w} wide lasts {length:.1f} s, too short to measure")
def choose_topic(downs, home=False):
    xdo("mousemove", "--window", wid, "200", "12", "click", "1")
    time.sleep(0.4)
    keys = (["Home"] if home else []) + ["Down"] * downs + ["Return"]
    xdo("key", *keys)
    xdo("mousemove", "--window", wid, "300", str(client_h - 200))
for topic in range(1, 11):
    choose_topic(1)
    time.sleep(0.6 if topic != 1 else 4)
choose_topic(1, home=True)
time.sleep(length + 1)  # the whole animation, to its limit
idle0, xidle0 = cpu_seconds(app.pid), cpu_seconds(xvfb)
time.sleep(5)
idle, xidle = cpu_seconds(app.pid) - idle0, cpu_seconds(xvfb) - xidle0
ours_kb = rss_kb(app.pid)
print(f"memory after every topic and the animation: {ours_kb} kB beside the minimal window's {floor_kb} kB: "
      f"{ours_kb - floor_kb} kB more (goal 8192 kB: {'met' if ours_kb - floor_kb <= 8192 else 'missed'})")
print(f"idle: {idle:.2f} s of processor over 5 s with nothing moving, the X server {xidle:.2f} s "
      f"(goal 0: {'met' if idle < 0.05 else 'missed'})")

# The light front moves along the dotted line under the horizontal axis.
front_row = top + 2 * client_h // 3 + 15
def front():
    return xscreen.pixels(left, front_row, 2 * client_w // 3, 1)
def moving():
    before = front()
    time.sleep(4 * FRAME)
    return front() != before

def measure(app, seconds):
    """Processor seconds of the program and of the X server over the interval,
    and the interval's monotonic start and end."""
    t0 = time.monotonic()
    own0, x0 = cpu_seconds(app.pid), cpu_seconds(xvfb)
    time.sleep(seconds)
    own, x = cpu_seconds(app.pid) - own0, cpu_seconds(xvfb) - x0
    return own, x, t0, time.monotonic()

# The animation from its first frame against the small repaint.
choose_topic(0)          # another topic, then the postulates again: from frame 0
time.sleep(0.5)
choose_topic(1, home=True)
anim, anim_x, _, _ = measure(app, interval)
still_moving = moving()
stop(app)
if not still_moving:
    sys.exit(f"FAIL: the light front had stopped before the end of the {interval:.1f} s measured")

with open("paints", "w") as log:
    app = start(minimal, "--repaint", out=log)
    window_of("minimal")
    time.sleep(1)
    floor, floor_x, t0, t1 = measure(app, interval)
    stop(app)
paints = []
with open("paints") as log:
    for line in log:
        _, at, *rect = line.split()
        if t0 <= float(at) <= t1:
            paints.append(tuple(int(v) for v in rect))
others = [p for p in paints if p != (100, 100, 64, 64)]
if others:
    sys.exit(f"FAIL: the floor window painted more than its square: {others[:5]}")
rate = len(paints) / (t1 - t0)
print(f"the floor window: {len(paints)} paints in {t1 - t0:.1f} s ({rate:.1f} a second), each the 64 x 64 square alone")
if not 18 <= rate <= 21:
    print(f"  (not 20 a second: the machine is too busy for this figure)")

print(f"animation at {client_w} x {client_h}: {interval:.1f} s of the {length:.1f} s the light front runs "
      f"(still moving at the end), processor time:")
print(f"  the program {anim:.2f} s + the X server {anim_x:.2f} s = {anim + anim_x:.2f} s")
print(f"  the floor window {floor:.2f} s + the X server {floor_x:.2f} s = {floor + floor_x:.2f} s")
ratio_line(f"animation over {interval:.1f} s, processor time of the program and the X server",
           anim + anim_x, floor + floor_x, "s", 1.5)
print(f"  (the program's own beside the floor window's: {anim / floor if floor else float('inf'):.2f} times)")
PY
