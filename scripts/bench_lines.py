"""Turns Google Benchmark JSON into one line per figure: "name: value unit".

Counters a benchmark sets are printed as their own figures; counters whose name ends in
"_x" are ratios and print as "name: 1.18 x".
"""
import json
import sys

SKIP = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
        "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
        "aggregate_name", "aggregate_unit", "label", "error_occurred", "error_message"}

report = json.load(sys.stdin)
for run in report.get("benchmarks", []):
    if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
        continue
    name = run["name"]
    print(f"{name}: {run['real_time']:.3f} {run['time_unit']}")
    for key, value in run.items():
        if key in SKIP or not isinstance(value, (int, float)):
            continue
        if key.endswith("_x"):
            print(f"{name}/{key[:-2]}: {value:.2f} x")
        elif key.endswith("_per_second"):
            print(f"{name}/{key[:-len('_per_second')]}: {value:.1f} per s")
        else:
            unit = key.rsplit("_", 1)[-1] if "_" in key else ""
            label = key[: -len(unit) - 1] if unit else key
            print(f"{name}/{label}: {value:.3f} {unit}".rstrip())
