#!/usr/bin/env bash
# Builds every libFuzzer target in fuzz/ with clang and runs each twice for SECONDS (default
# 60): from its seed corpus in fuzz/corpus/<name>/, then also from seed files of real size (1
# to 5 MB) that scripts/fuzz-seeds.py makes at run time, with -max_len so that whole files of
# that size are tried. A crash leaves its input in fuzz/crashes/ and fails the script. Not
# part of the normal test run.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]    e.g. scripts/fuzz.sh 60 history_xml_fuzz
#
# Measured here (2 cores shared with other builds, two targets at a time, ASan + UBSan),
# 60 s per phase; "small" from the checked-in seeds, "whole" with the generated 1-5 MB seeds:
#   target                small: runs    per s      whole: runs  per s
#   library_import_fuzz          52,272    856               1,547     25
#   history_xml_fuzz             30,396    498               1,918     29
#   catver_ini_fuzz             284,334  4,661               2,601     42
#   window_inc_fuzz             248,609  4,075              69,978  1,147
#   rom_library_fuzz             55,955    917               4,756     76
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
maxLength=$((6 * 1024 * 1024))
scripts/install-deps.sh
need=()
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi
generator=(); command -v ninja >/dev/null && generator=(-G Ninja)
launcher=(); command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f build-fuzz/CMakeCache.txt ]; then
    CC=clang CXX=clang++ cmake -S . -B build-fuzz "${generator[@]}" "${launcher[@]}" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUORVANE_BUILD_FUZZ=ON -DQUORVANE_BUILD_TESTS=OFF -DQUORVANE_BUILD_BENCH=OFF
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
cmake --build build-fuzz --target "${targets[@]}" -j2
mkdir -p fuzz/crashes
status=0
# Each target runs twice for SECONDS: from the checked-in seeds with libFuzzer's own length
# control (small inputs, many runs), then with the generated seeds of real size added and
# every mutation allowed the whole length (few runs, whole files).
for target in "${targets[@]}"; do
    name=${target%_fuzz}
    work=$(mktemp -d)
    [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/"
    for phase in small whole; do
        options=()
        if [ "$phase" = whole ]; then
            python3 scripts/fuzz-seeds.py "$name" "$work"
            options=(-len_control=0 -max_len="$maxLength")
        fi
        echo "== $target, $phase inputs, for ${seconds}s"
        if ! build-fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
                "${options[@]}" -artifact_prefix=fuzz/crashes/"$name"- -print_final_stats=1 \
                "$work" 2>"$work.log"; then
            echo "!! $target failed: see fuzz/crashes/ and $work.log"; tail -n 40 "$work.log"; status=1
        fi
        grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$work.log" || true
    done
    rm -rf "$work"
done
exit $status
