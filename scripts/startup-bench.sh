#!/usr/bin/env bash
# Start-up time and memory of Quorvane beside a bare Qt window, under Xvfb (not part of the
# test run). Builds what it needs into build/, makes a home with a generated 39,372-game
# library, 10,000 records and their archives, and an empty home (settings only), then starts
# the bare window, the bare window filling the screen as Quorvane's does (what maximising
# costs where no window manager does it), Quorvane on the full home and on the empty one in
# turn, RUNS times each (default 5), and prints the medians (bench/startup/measure.py says how
# they are measured; ratios are to the first, the bare window).
#   usage: scripts/startup-bench.sh [RUNS]      SPEAK=Yes for a home that speaks
set -euo pipefail
runs=${1:-5}
speak=${SPEAK:-No}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
[ -d "$build" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j2 --target quorvane bench_bare_window make_bench_home > /dev/null

work=$build/startup-bench
settings() {  # settings for a home: the installed emulator, folders inside the home
    local home=$1
    mkdir -p "$home/roms" "$home/snap" "$home/logs"
    {
        printf '# Quorvane Configuration File\r\n'
        printf '    MamePath = /usr/games/\r\n    MameExec = mame\r\n'
        printf '    DefaultROMdir = %s\r\n    SnapDir = %s\r\n' "$home/roms" "$home/snap"
        printf '    MameInfoFile = %s\r\n    HistoryFile = %s\r\n' "$home/mameinfo.dat" "$home/history.dat"
        printf '    SaveOnExit = No\r\n    Speak = %s\r\n' "$speak"
    } > "$home/config.inc"
}
if [ ! -f "$work/full/games.inc" ]; then
    rm -rf "$work"
    "$build/bench/make_bench_home" "$work/full" 39372 10000
fi
settings "$work/full"
rm -rf "$work/empty"
settings "$work/empty"

xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$root/bench/startup/measure.py" "$runs" \
    "bare=$build/bench/bench_bare_window" \
    "bare-filled=$build/bench/bench_bare_window --fill" \
    "quorvane=env QUORVANE_HOME=$work/full $build/quorvane" \
    "empty=env QUORVANE_HOME=$work/empty $build/quorvane"
