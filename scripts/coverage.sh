#!/usr/bin/env bash
# A debug build with coverage counters in build-coverage/, the whole test suite, and a
# line-coverage summary per source folder (gcovr), so anyone can see what the tests leave
# untouched. Not part of the normal test run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
generator=(); command -v ninja >/dev/null && generator=(-G Ninja)
if [ ! -f build-coverage/CMakeCache.txt ]; then
    cmake -S . -B build-coverage "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug \
        -DQUORVANE_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="--coverage -O0" \
        -DCMAKE_EXE_LINKER_FLAGS="--coverage"
fi
cmake --build build-coverage -j2
find build-coverage -name '*.gcda' -delete
# A failing test still leaves its counters; ctest reports it above the summary.
QT_QPA_PLATFORM=offscreen ctest --test-dir build-coverage --timeout 300 -j2 || true
# One summary line per folder of src/, then the total; the per-file report beside it.
gcovr --root . --filter 'src/' --object-directory build-coverage --gcov-ignore-parse-errors \
    --txt build-coverage/coverage-files.txt --json-summary build-coverage/coverage.json \
    build-coverage 2>/dev/null
python3 - build-coverage/coverage.json <<'PY'
import collections, json, sys
lines, covered = collections.Counter(), collections.Counter()
for entry in json.load(open(sys.argv[1]))["files"]:
    folder = entry["filename"].rsplit("/", 1)[0]
    lines[folder] += entry["line_total"]
    covered[folder] += entry["line_covered"]
print(f"{'folder':24} {'lines':>7} {'covered':>8} {'%':>7}")
for folder in sorted(lines):
    print(f"{folder:24} {lines[folder]:7} {covered[folder]:8} {100 * covered[folder] / lines[folder]:6.1f}%")
total, hit = sum(lines.values()), sum(covered.values())
print(f"{'src/ (all)':24} {total:7} {hit:8} {100 * hit / max(total, 1):6.1f}%")
PY
echo "Per-file figures: build-coverage/coverage-files.txt"
