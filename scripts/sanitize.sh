#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (a debug build in
# build-asan/) and runs the whole test suite under them. Any sanitizer report, in a test or in
# a process a test starts, fails the script. Only the one known leak inside the speech library
# is suppressed (scripts/sanitize.supp). Not part of the normal test run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
generator=(); command -v ninja >/dev/null && generator=(-G Ninja)
launcher=(); command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
if [ ! -f build-asan/CMakeCache.txt ]; then
    cmake -S . -B build-asan "${generator[@]}" "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
fi
cmake --build build-asan -j2

reports="$PWD/build-asan/sanitizer-reports"
rm -rf "$reports" && mkdir -p "$reports"
# Reports go to files as well as failing the process, so that one in a child process that a
# test starts (and whose exit code it may not look at) is still seen.
# The full (slow) unwinder on allocations: libspeechd is built without frame pointers, and the
# fast one stops before spd_open2, so its known leak would not match the suppression.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:fast_unwind_on_malloc=0:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitize.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir build-asan --output-on-failure --timeout 600 -j2 || status=1
if compgen -G "$reports/*" >/dev/null; then
    echo "!! sanitizer reports:"
    for report in "$reports"/*; do echo "== $report"; cat "$report"; done
    status=1
fi
[ $status -eq 0 ] && echo "sanitize: no report"
exit $status
