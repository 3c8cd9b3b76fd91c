#!/usr/bin/env bash
# End-to-end cases: the built program under its own Xvfb, driven by real keys,
# with the files on disk as the oracle. Usage: run.sh BUILD_DIR [CASE ...]
# Each case gets a display of its own; afterwards exactly the programs it
# started (by process id) and that display are ended, nothing else.
set -uo pipefail
E2E_BUILD="$(cd "$1" && pwd)"; shift
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
. "$here/lib.sh"
. "$here/cases.sh"

# No session bus under a case's Xvfb. Left to look for one, the D-Bus library
# tries to start a bus through the display, which fails here and now and then
# left the sanitizer build's program with a leak report or an abort.
export DBUS_SESSION_BUS_ADDRESS=disabled:
E2E_LOGS="$(mktemp)"
E2E_PIDS="$(mktemp)"
# The folders a case made: each holds a copy of the program.
E2E_DIRS="$(mktemp)"
export E2E_LOGS E2E_PIDS E2E_DIRS
trap 'e2e_end_started; e2e_stop_x; e2e_remove_folders "$E2E_DIRS" 0; rm -f "$E2E_LOGS" "$E2E_PIDS" "$E2E_DIRS"' EXIT
cases=("$@")
[ ${#cases[@]} -gt 0 ] || mapfile -t cases < <(declare -F | awk '{print $3}' | grep '^case_')
# E2E_SHARD=k/n: every n-th case from the k-th on (k from 1), so n runs share them.
if [ -n "${E2E_SHARD:-}" ]; then
    shard=()
    for i in "${!cases[@]}"; do
        [ $((i % ${E2E_SHARD#*/})) -eq $((${E2E_SHARD%/*} - 1)) ] && shard+=("${cases[$i]}")
    done
    cases=("${shard[@]}")
fi
failed=0
for c in "${cases[@]}"; do
    e2e_start_x
    ( set -e; "$c" )
    passed=$?
    # Whatever the case left running goes before the next one starts.
    e2e_end_started
    e2e_stop_x
    e2e_check_logs "$E2E_LOGS" || passed=1
    e2e_remove_folders "$E2E_DIRS" $passed
    if [ $passed -eq 0 ]; then
        echo "PASS: $c"
    else
        echo "FAIL: $c"
        failed=1
    fi
done
exit $failed
