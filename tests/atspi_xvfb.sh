#!/usr/bin/env bash
# What a screen reader hears: the real program under Xvfb with a D-Bus
# session and the accessibility bus (AT-SPI), read from outside the program.
# Every control has a name in the current language, the diagram describes
# itself in words, and the description follows the speed.
set -euo pipefail

orvanta=$(realpath "$1")

source "$(dirname "$0")/xvfb_display.sh"
begin_session
start_display

# A session bus of this test's own, and the accessibility bus on it.
start_accessibility_bus

cd "$work"
export XDG_CONFIG_HOME="$work/config"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 LC_ALL=C LANG=C "$orvanta" >"$work/out.log" 2>&1 &
app=$!
pids+=("$app")
main_window "$app" >/dev/null

# The checks below wait for what they read, at most $WAIT seconds each.
WAIT="$WAIT" /usr/bin/python3 - <<'PY'
import os, sys, time
import pyatspi

WAIT = float(os.environ["WAIT"])

def fail(text):
    print("FAIL: " + text, file=sys.stderr)
    sys.exit(1)

def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        for app in desktop:
            if app is not None and app.name and app.name.lower().startswith("orvanta"):
                return app
        time.sleep(0.2)
    fail("the program is not on the accessibility bus")

def walk(node, found):
    try:
        found.append(node)
        for child in node:
            if child is not None:
                walk(child, found)
    except Exception:
        pass
    return found

app = find_app()
expected = ["Topic", "Speed of K' in percent of c", "Language", "Pause", "Load a language file", "Help",
            "About Orvanta", "Space-time diagram", "Speed arrows", "Faster", "Slower",
            "Relations between the coordinates", "Speed as beta and gamma"]
# The window made and described: every name there and the diagram drawn.
end = time.monotonic() + WAIT
while True:
    nodes = walk(app, [])
    names = {n.name for n in nodes if n.name}
    diagrams = [n for n in nodes if n.name == "Space-time diagram"]
    if all(e in names for e in expected) and diagrams and "Diagram for" in (diagrams[0].description or ""):
        break
    if time.monotonic() > end:
        break
    time.sleep(0.2)
# The lists are named by their own names, not by their current items.
lists = sorted(n.name for n in nodes if n.getRoleName() == "combo box")
if lists != ["Language", "Topic"]:
    fail("the lists are named " + ", ".join(lists) + ", not Topic and Language")
# The formula picture has the formulas as text (it exists while hidden).
formulas = [n.description for n in nodes if n.name == "Formulas of the Lorentz transformation for positions"]
if not formulas or "x' = \u03b3(x \u2212 vt)" not in formulas[0]:
    fail("the formula picture has no text: " + repr(formulas))
missing = [e for e in expected if e not in names]
if missing:
    fail("no accessible names " + ", ".join(missing) + "; found: " + ", ".join(sorted(names)))
print("ok: every control is named:", ", ".join(expected))

diagram = next(n for n in nodes if n.name == "Space-time diagram")
before = diagram.description
print("diagram:", before)
if "Diagram for Galilean transformation at 30 % of c" not in before or "x' = x - vt" not in before:
    fail("the diagram's description does not say the topic, the speed and the relations: " + before)

faster = next(n for n in nodes if n.name == "Faster")
action = faster.queryAction()
action.doAction(0)
end = time.monotonic() + WAIT
while time.monotonic() < end:
    time.sleep(0.1)
    after = diagram.description
    if after != before:
        break
print("after a click on Faster:", after)
if "at 31 % of c" not in after:
    fail("the description did not follow the speed: " + after)
PY
kill -0 "$app" || fail "the program died"
echo "accessibility test passed"
