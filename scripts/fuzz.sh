#!/usr/bin/env bash
# A longer fuzzing run, by time and not part of the test command: builds the
# sanitizer build with the libFuzzer targets (clang) and runs each for
# QUILLON_FUZZ_SECONDS (300 by default) from the corpus in fuzz/corpus/.
# A fault's input is kept and named; copy it into the corpus as a regression.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
command -v clang++ >/dev/null || { echo "fuzz: clang++ is not installed" >&2; exit 1; }
build="${QUILLON_FUZZ_BUILD_DIR:-$root/build-asan}"
seconds="${QUILLON_FUZZ_SECONDS:-300}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUILLON_FUZZ=ON >/dev/null
cmake --build "$build" --target quillon_fuzzers --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0" # Qt keeps caches for the whole process
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
failed=0
for seeds in "$root"/fuzz/corpus/*/; do
    name="$(basename "$seeds")"
    work="$(mktemp -d)"
    # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
    if (cd "$work" && "$build/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
            -print_final_stats=0 "$work" "$seeds" >"$work/log" 2>&1); then
        echo "fuzz_$name: clean after ${seconds}s"
    else
        echo "fuzz_$name: FOUND A FAULT; the input is kept in $work"
        tail -n 40 "$work/log"
        failed=1
    fi
done
exit $failed
