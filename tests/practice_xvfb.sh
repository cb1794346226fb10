#!/usr/bin/env bash
# The practice in the real program, as a screen reader hears it: started
# from the command line with a set, under Xvfb with a window manager, a D-Bus
# session and the accessibility bus (AT-SPI), answered with keys typed into
# the display. The questions are the render tool's for the same set; the
# control that has the focus says which question it is and what it asks, and
# the feedback says right or not in words, the answer and why.
set -euo pipefail

orvanta=$(realpath "$1")
render=$(realpath "$2")

source "$(dirname "$0")/xvfb_display.sh"
begin_session
start_display

start_accessibility_bus

set_args=(--practice 2718 --count 2 --kinds "cause,order")
"$render" "${set_args[@]}" | awk -F'\t' '$1 == "QUESTION" { print $7 }' >"$work/questions.txt"
[ "$(wc -l <"$work/questions.txt")" -eq 2 ] || fail "the render tool did not ask two questions"

cd "$work"
export XDG_CONFIG_HOME="$work/config"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 LC_ALL=C LANG=C "$orvanta" "${set_args[@]}" >"$work/out.log" 2>&1 &
app=$!
pids+=("$app")
wid=$(main_window "$app" '^Orvanta practice, set 2718$')

# The checks below wait for what they hear, at most $WAIT seconds each.
WAIT="$WAIT" WID="$wid" QUESTIONS="$work/questions.txt" /usr/bin/python3 - <<'PY'
import os, subprocess, sys, time

WAIT = float(os.environ["WAIT"])
import pyatspi
from gi.repository import GLib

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

def focused(app):
    for n in walk(app, []):
        try:
            if n.getState().contains(pyatspi.STATE_FOCUSED):
                return n
        except Exception:
            pass
    return None

# The events the program sends, as a screen reader gets them: the focus
# that moves and the names that change.
heard = []
def listen(event):
    try:
        heard.append((event.type, event.detail1, event.source.name, event.source.description))
    except Exception:
        pass
pyatspi.Registry.registerEventListener(listen, "object:state-changed:focused",
                                       "object:property-change:accessible-name")

def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)

def wait_for(what, test):
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        pump()
        value = test()
        if value:
            return value
        time.sleep(0.1)
    fail(what)

def told(kind, name_test):
    return any(t.startswith(kind) and (kind != "object:state-changed:focused" or d == 1) and name_test(n)
               for t, d, n, _ in heard)

def keys(*names):
    subprocess.run(["xdotool", "windowactivate", "--sync", os.environ["WID"]], check=False)
    subprocess.run(["xdotool", "key", "--window", os.environ["WID"], *names], check=True)

questions = open(os.environ["QUESTIONS"], encoding="utf-8").read().splitlines()
app = find_app()
for n, question in enumerate(questions, 1):
    head = "Question %d of 2. " % n
    control = wait_for("question %d is not on the focused control" % n,
                       lambda: (lambda f: f if f and f.description.startswith(head) else None)(focused(app)))
    if question not in control.description:
        fail("the focused control does not ask the render tool's question %d: %r, not %r"
             % (n, control.description, question))
    print("ok: question %d is read out: %s" % (n, control.description))
    del heard[:]
    keys("1", "Return")
    feedback = wait_for("no feedback after question %d" % n,
                        lambda: (lambda f: f if f and f.name.split(".")[0] in ("Right answer", "Wrong answer") else None)(focused(app)))
    if not feedback.description.startswith("The answer: "):
        fail("the feedback does not give the answer: %r" % feedback.description)
    is_verdict = lambda name: name == feedback.name
    wait_for("no focus event for the feedback of question %d: %r" % (n, heard),
             lambda: told("object:state-changed:focused", is_verdict))
    wait_for("the feedback of question %d was not announced: %r" % (n, heard),
             lambda: told("object:property-change:accessible-name", is_verdict))
    print("ok: the feedback is read out: %s %s" % (feedback.name, feedback.description.replace("\n", " ")))
    keys("Return")

# The end of the set: the list of the results has the focus, named by how it went.
done = wait_for("the set does not end", lambda: (lambda f: f if f and (f.name or f.description or "").startswith("The set is done") else None)(focused(app)))
print("ok: " + (done.name or done.description))
PY
kill -0 "$app" || fail "the program died"
echo "practice test passed"
