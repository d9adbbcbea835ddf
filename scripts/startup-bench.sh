#!/usr/bin/env bash
# Start-up time and memory of Quorvane beside a bare Qt window, under Xvfb (not part of the
# test run). Builds what it needs into build/, makes the homes of scripts/bench-homes.sh (a
# generated 39,372-game library with 10,000 records and their archives; settings only), then starts
# the bare window, the bare window filling the screen as Quorvane's does (what maximising
# costs where no window manager does it), Quorvane on the full home and on the empty one in
# turn, RUNS times each (default 5), and prints the medians (bench/startup/measure.py says how
# they are measured; ratios are to the first, the bare window).
#   usage: scripts/startup-bench.sh [RUNS]      SPEAK=Yes for a home that speaks
set -euo pipefail
runs=${1:-5}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
"$root/scripts/bench-homes.sh"
cmake --build "$build" -j2 --target quorvane bench_bare_window > /dev/null
work=$build/startup-bench

xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$root/bench/startup/measure.py" "$runs" \
    "bare=$build/bench/bench_bare_window" \
    "bare-filled=$build/bench/bench_bare_window --fill" \
    "quorvane=env QUORVANE_HOME=$work/full $build/quorvane" \
    "empty=env QUORVANE_HOME=$work/empty $build/quorvane"
