#!/usr/bin/env bash
# One fuzz target as a test: every stored input of its corpus once, then a
# fixed number of runs from a fixed seed. Usage: fixed-run.sh TARGET CORPUS RUNS
# New inputs go to a scratch folder; an input that breaks the target is kept
# beside the target (fault-<name>-*) and printed, to be added to the corpus.
set -euo pipefail
target="$1" corpus="$2" runs="$3"
name="$(basename "$target")"
# The targets write files, and every write is made durable: in memory the
# same runs take a tenth of the time.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_HASH_SEED=0                      # the same hashing, so the same paths, in every run
export ASAN_OPTIONS="detect_leaks=0"       # Qt keeps caches for the whole process
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
prefix="$(dirname "$target")/fault-$name-"
report() {
    tail -n 40 "$work/log"
    local found
    for found in "$prefix"*; do
        [ -f "$found" ] || continue
        echo "--- input kept in $found:"
        od -A d -c "$found" | head -20
    done
    exit 1
}

inputs=()
while IFS= read -r -d '' f; do inputs+=("$f"); done < <(find "$corpus" -type f -print0 | sort -z)
if [ ${#inputs[@]} -gt 0 ]; then
    "$target" -artifact_prefix="$prefix" "${inputs[@]}" >"$work/log" 2>&1 || report
fi
echo "$name: ${#inputs[@]} stored inputs replayed"
mkdir "$work/new"
(cd "$work" && "$target" -seed=1 -runs="$runs" -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$prefix" \
    -print_final_stats=1 "$work/new" "$corpus") >"$work/log" 2>&1 || report
echo "$name: $runs runs from seed 1: $(grep -E '^stat::number_of_executed_units' "$work/log" | awk '{print $2}') executed, clean"
