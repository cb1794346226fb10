#!/usr/bin/env python3
"""Prints each benchmark beside its floor, with the ratio and the goal, in
processor time (Google Benchmark's cpu_time: what the benchmark's thread
used, which a machine busy with other work moves far less than the clock).

The floor of a group (the name up to its last "/") is the sum of the
benchmarks of that group whose last part starts with "floor" (for a diagram,
floor_copy + floor_convert: a whole frame copied and turned into screen
pixels); each floor is printed first. A figure with the counters diagram_us
and to_screen_us (bench_diagrams) is printed with its two parts.

usage: bench/ratios.py RESULTS.json [GROUP=GOAL ...]
  RESULTS.json  Google Benchmark's --benchmark_out (JSON)
  GROUP=GOAL    a group's goal, the most a figure may cost in floors, e.g.
                RedrawTopic=1.0; groups without one are printed without a
                verdict
Exits 1 when a group has no floor or a benchmark reported an error; a missed
goal is printed, not failed on (a benchmark is no test).
"""
import json
import re
import sys

SCALE = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


# What Google Benchmark adds to a name for a benchmark's settings
# (".../iterations:1100"): not part of the group.
SETTINGS = re.compile(r"(/(iterations|repeats|min_time|min_warmup_time|threads):[^/]*|/(real_time|manual_time|process_time))+$")


def split(b):
    """A benchmark's group and last part, its settings left out."""
    group, _, leaf = SETTINGS.sub("", b["name"]).rpartition("/")
    return group, leaf


def microseconds(b):
    return b["cpu_time"] * SCALE[b.get("time_unit", "ns")]


def shown(us):
    """A time in the unit that suits it."""
    if us >= 1000:
        return f"{us / 1000:.2f} ms"
    if us >= 1:
        return f"{us:.1f} us"
    return f"{us * 1000:.0f} ns"


def main():
    with open(sys.argv[1]) as f:
        runs = [b for b in json.load(f)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
    goals = dict(arg.split("=", 1) for arg in sys.argv[2:])
    bad = [b["name"] for b in runs if b.get("error_occurred")]
    for name in bad:
        print(f"{name}: ERROR")
    floors = {}
    for b in runs:
        group, leaf = split(b)
        if leaf.startswith("floor"):
            floors.setdefault(group, []).append(b)
    missing = False
    for b in runs:
        group, leaf = split(b)
        if b.get("error_occurred"):
            continue
        if leaf.startswith("floor"):
            print(f'{b["name"]}: {shown(microseconds(b))}')
            continue
        if group not in floors:
            print(f'{b["name"]}: {shown(microseconds(b))}, no floor measured')
            missing = True
            continue
        floor = sum(microseconds(f) for f in floors[group])
        parts = ""
        if len(floors[group]) > 1:
            parts = " (" + " + ".join(f'{split(f)[1].removeprefix("floor_")} {shown(microseconds(f))}'
                                      for f in floors[group]) + ")"
        value = microseconds(b)
        line = f'{b["name"]}: {shown(value)}'
        if "diagram_us" in b and "to_screen_us" in b:
            line += f' (diagram {shown(b["diagram_us"])} + to screen {shown(b["to_screen_us"])}'
            if "pixels" in b:
                line += f', {b["pixels"]:.0f} pixels'
            line += ")"
        ratio = value / floor if floor else float("inf")
        line += f" beside the floor {shown(floor)}{parts}: {ratio:.2f} times"
        top = group.split("/", 1)[0]
        if top in goals:
            goal = float(goals[top])
            line += f' (goal {goal}: {"met" if ratio <= goal else "missed"})'
        print(line)
    if bad or missing:
        sys.exit(1)


if __name__ == "__main__":
    main()
