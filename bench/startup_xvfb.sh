#!/usr/bin/env bash
# Start-up of the real program under Xvfb and a window manager: the time from
# launching it to its tool strip on the screen, and to the axes of the first
# diagram on the screen (a column across the diagram area is no longer all
# black). The screen is read straight from the X server every 2 ms.
# bench_startup times the same start-up inside one process, beside a floor.
#
# usage: bench/startup_xvfb.sh ORVANTA [RUNS]   (default 5 runs)
set -euo pipefail

orvanta=$(realpath "$1")
runs=${2:-5}
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A display of its own, with a window manager.
source "$(dirname "$0")/../tests/xvfb_display.sh"
start_display

cd "$work"
LC_ALL=C LANG=C python3 - "$orvanta" "$runs" <<'PY'
import ctypes, ctypes.util, statistics, subprocess, sys, time

orvanta, runs = sys.argv[1], int(sys.argv[2])

class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]

x = ctypes.CDLL(ctypes.util.find_library("X11"))
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XGetImage.restype = ctypes.POINTER(XImage)
x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                        ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x.XFree.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
root = x.XDefaultRootWindow(display)
ZPIXMAP, ALL_PLANES = 2, 0xFFFFFFFF

def lit(left, top, w, h):
    """Whether any pixel of the rectangle on the screen is not black."""
    img = x.XGetImage(display, root, left, top, w, h, ALL_PLANES, ZPIXMAP)
    if not img:
        return False
    im = img.contents
    width, height, stride, bpp = im.width, im.height, im.bytes_per_line, im.bits_per_pixel // 8
    data = ctypes.string_at(im.data, stride * height)
    x.XFree(im.data)
    x.XFree(img)
    return any(data[r * stride + c * bpp + k] for r in range(height) for c in range(width) for k in range(3))

# The maximised window's tool strip lies just under the title bar; a column at
# a third of the screen's width, from below the strip to the bottom panel,
# crosses the horizontal axis of every topic.
def strip():
    return lit(0, 35, 1280, 1)

def axes():
    return lit(420, 60, 2, 640)

shown, drawn = [], []
for run in range(1, runs + 1):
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
    print(f"run {run}: tool strip shown after {t_shown * 1000:.0f} ms, axes drawn after {t_drawn * 1000:.0f} ms")
    shown.append(t_shown)
    drawn.append(t_drawn)
    time.sleep(0.5)

print(f"startup under Xvfb, median of {runs}: tool strip shown {statistics.median(shown) * 1000:.0f} ms, "
      f"axes drawn {statistics.median(drawn) * 1000:.0f} ms")
PY
