#!/usr/bin/env bash
# Writes src/startup-order.txt: the functions of build/quorvane that a start on the empty home
# runs, then those that only a start on the full home runs (scripts/bench-homes.sh), as
# valgrind's callgrind sees them. The build lays them out together, so a start maps a few
# hundred kB of the program's code instead of nearly all of it. Run it again after larger
# changes to the start's code; a name no longer there is passed over, a new function simply
# lies where the linker puts it.   usage: scripts/make-startup-order.sh   (needs valgrind, xvfb)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build

if [ "${1:-}" = --profile ]; then  # --profile HOME OUT (under Xvfb): one start, ended once idle
    probe=$(mktemp -u)
    QUORVANE_HOME=$2 QUORVANE_READY_PROBE=$probe valgrind --tool=callgrind --demangle=no \
        --callgrind-out-file="$3" "$build/quorvane" > /dev/null 2>&1 &
    pid=$! waited=0
    until [ -s "$probe" ] || [ $waited -ge 300 ]; do sleep 1; waited=$((waited + 1)); done
    sleep 10  # the work that follows the first paint
    kill -TERM $pid
    wait $pid || true
    rm -f "$probe"
    exit 0
fi

"$root/scripts/bench-homes.sh"
cmake --build "$build" -j2 --target quorvane > /dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for home in empty full; do
    xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --profile "$build/startup-bench/$home" "$work/$home.out"
done

python3 - "$work/empty.out" "$work/full.out" > "$root/src/startup-order.txt" <<'PY'
import re, sys

def functions(path):
    """Mangled names of the functions callgrind saw running inside the quorvane executable."""
    objects, names, found, current = {}, {}, [], None
    for line in open(path, errors="replace"):
        m = re.match(r"^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
        if not m:
            continue
        kind, number, name = m.groups()
        table = objects if kind.endswith("ob") else names
        if name is not None:
            table[number] = name
        if kind == "ob":
            current = objects.get(number)
        elif kind == "fn" and current and current.endswith("/quorvane"):
            name = re.sub(r"'\d+$", "", names[number])
            if re.match(r"^[A-Za-z_][\w.$]*$", name) and name not in found:
                found.append(name)
    return found

empty = functions(sys.argv[1])
full = [name for name in functions(sys.argv[2]) if name not in set(empty)]
print("# Functions a start runs, empty home first (written by scripts/make-startup-order.sh).")
print("\n".join(empty + full))
PY
wc -l < "$root/src/startup-order.txt"
