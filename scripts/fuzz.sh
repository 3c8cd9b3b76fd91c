#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short while
# (QUILLON_FUZZ_SECONDS, 30 by default) from the seed corpus in fuzz/corpus/.
# Does nothing when clang is not installed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if ! command -v clang++ >/dev/null; then
    echo "fuzz: clang++ is not installed, skipped"
    exit 0
fi
build="${QUILLON_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${QUILLON_FUZZ_SECONDS:-30}"
cmake -S "$root" -B "$build" -G Ninja -DQUILLON_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target quillon_fuzzers --parallel "$(nproc)"

export ASAN_OPTIONS="detect_leaks=0" # Qt keeps caches for the whole process
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
failed=0
for seeds in "$root"/fuzz/corpus/*/; do
    name="$(basename "$seeds")"
    work="$(mktemp -d)"
    # New inputs go to a scratch corpus; the seeds in the repository stay as they are.
    if (cd "$work" && "$build/fuzz_$name" -seed=1 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
            -print_final_stats=0 "$work" "$seeds" >"$work/log" 2>&1); then
        echo "fuzz_$name: clean after ${seconds}s ($(grep -c . "$work/log" || true) log lines)"
    else
        echo "fuzz_$name: FOUND A FAULT; the input is kept in $work"
        tail -n 40 "$work/log"
        failed=1
    fi
done
exit $failed
