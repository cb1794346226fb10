#!/usr/bin/env python3
"""Prints each benchmark beside its floor: the benchmark named ".../floor" in
the same group (the name up to its last "/"), with the ratio and the goal.

usage: bench/ratios.py RESULTS.json [GROUP=GOAL ...]
  RESULTS.json  Google Benchmark's --benchmark_out (JSON)
  GROUP=GOAL    a group's goal, e.g. RedrawTopic=1.3; groups without one are
                printed without a verdict
"""
import json
import sys


def main():
    with open(sys.argv[1]) as f:
        runs = [b for b in json.load(f)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]
    goals = dict(arg.split("=", 1) for arg in sys.argv[2:])
    floors = {}
    for b in runs:
        group, _, leaf = b["name"].rpartition("/")
        if leaf == "floor":
            floors[group] = b["real_time"]
    for b in runs:
        group, _, leaf = b["name"].rpartition("/")
        if leaf == "floor" or group not in floors:
            continue
        floor = floors[group]
        ratio = b["real_time"] / floor if floor else float("inf")
        unit = b["time_unit"]
        line = f'{b["name"]}: {b["real_time"]:.3f} {unit} beside the floor {floor:.3f} {unit}: {ratio:.2f} times'
        top = group.split("/", 1)[0]
        if top in goals:
            goal = float(goals[top])
            line += f' (goal {goal}: {"met" if ratio <= goal else "missed"})'
        print(line)


if __name__ == "__main__":
    main()
