#!/usr/bin/env bash
# End-to-end cases: the built program under its own Xvfb, driven by real keys,
# with the files on disk as the oracle. Usage: run.sh BUILD_DIR [CASE ...]
set -uo pipefail
E2E_BUILD="$(cd "$1" && pwd)"; shift
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
. "$here/lib.sh"
. "$here/cases.sh"

e2e_start_x
E2E_LOGS="$(mktemp)"
export E2E_LOGS
trap 'e2e_stop_x; rm -f "$E2E_LOGS"' EXIT
cases=("$@")
[ ${#cases[@]} -gt 0 ] || mapfile -t cases < <(declare -F | awk '{print $3}' | grep '^case_')
failed=0
for c in "${cases[@]}"; do
    ( set -e; "$c" )
    passed=$?
    # Whatever a failed case left running goes before the next one starts.
    pkill -f "$E2E_BUILD/squillon" 2>/dev/null || true
    pkill -x squillon -P $$ 2>/dev/null || true
    e2e_check_logs "$E2E_LOGS" || passed=1
    if [ $passed -eq 0 ]; then
        echo "PASS: $c"
    else
        echo "FAIL: $c"
        failed=1
    fi
done
exit $failed
