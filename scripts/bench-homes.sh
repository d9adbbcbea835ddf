#!/usr/bin/env bash
# Makes the two homes the start-up measurements use, in build/startup-bench/: "full" with a
# generated 39,372-game library, 10,000 records and their archives (made once), and "empty"
# with settings only (made anew). Both use the installed emulator and keep their folders
# inside the home.   usage: scripts/bench-homes.sh      SPEAK=Yes for homes that speak
set -euo pipefail
speak=${SPEAK:-No}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
[ -d "$build" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j2 --target make_bench_home > /dev/null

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
    rm -rf "$work/full"
    "$build/bench/make_bench_home" "$work/full" 39372 10000
fi
settings "$work/full"
rm -rf "$work/empty"
settings "$work/empty"
