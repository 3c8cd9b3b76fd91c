#!/usr/bin/env bash
# Go to line 999 of a 1,000-line, 64,000-byte CR LF document, timed from
# outside: the Return that ends the command to the window's last repaint
# (xlatency.c), in Quillon and, side by side, in FeatherPad where it is
# installed (Ctrl+J, its jump bar). Every round starts each program afresh and
# times its first go to line once the window has settled. Each program runs under a private Xvfb with a fresh home, as the
# user "nobody" when this runs as root; the rounds of the programs alternate.
#
#   bench/outside/goto.sh [ROUNDS] [BUILD]     (default 5 rounds, build/)
#
# Needs: Xvfb, cc, libx11-dev libxdamage-dev libxtst-dev, setpriv.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
rounds="${1:-5}"
build="$(cd "${2:-$root/build}" && pwd)"
work="$(mktemp -d /tmp/quillon-goto.XXXXXX)"
chmod 755 "$work"
started=()
finish() {
    local pid
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap finish EXIT

cc -O2 -o "$work/xlatency" "$here/xlatency.c" -lX11 -lXdamage -lXtst

# 1,000 lines of 62 letters and words + CR LF.
awk 'BEGIN { srand(20240611); split("the quick brown fox jumps over lazy dog editor file text line save open", W, " ");
     for (l = 1; l <= 1000; l++) { s = ""; while (length(s) < 62) s = s (s == "" ? "" : " ") W[1 + int(rand() * 14)];
     printf "%s.\r\n", substr(s, 1, 61) } }' >"$work/doc.txt"

as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups); fi

# One program started afresh: its own display, home and copy of the document;
# prints the time of its one go to line.
measure() {
    local name="$1" prefix="$2" key="$3"; shift 3
    local dir="$work/$name" fifo number xvfb app
    rm -rf "$dir" && mkdir -p "$dir/home" && cp "$work/doc.txt" "$dir/doc.txt"
    fifo="$dir/display" && mkfifo "$fifo"
    Xvfb -noreset -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb=$!; started+=("$xvfb")
    read -r -t 20 number <"$fifo"
    chown -R nobody:nogroup "$dir" 2>/dev/null || true
    (cd "$dir" && env DISPLAY=":$number" HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" \
        XDG_RUNTIME_DIR="$dir/home" NO_AT_BRIDGE=1 LANG=C.UTF-8 "${as_user[@]}" "$@" "$dir/doc.txt" \
        >"$dir/out.log" 2>&1) &
    app=$!; started+=("$app")
    # The program's own process: the subshell's only child.
    local pid=""
    for _ in $(seq 1 50); do pid="$(pgrep -P "$app" | head -n1)" && [ -n "$pid" ] && break; sleep 0.1; done
    pid="${pid:-$app}"
    sleep 1
    DISPLAY=":$number" "$work/xlatency" --prefix "$prefix" --key "$key" --rounds 1 "$pid" \
        | sed -n 's/^painted_ms median=\([0-9.]*\).*/\1/p'
    kill "$pid" "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
}

# Quillon: F5 asks for the line in its own panel; the program's folder holds
# its settings file.
mkdir -p "$work/bin" && cp "$build/squillon" "$build"/squillon.ENG "$build"/squillon.DEU "$work/bin/"
printf '[Quillon]\r\nLanguage = ENG\r\nVisible Toolbar = True\r\n' >"$work/bin/squillon.ini"
chmod -R a+rwX "$work/bin"

declare -A results=()
for r in $(seq 1 "$rounds"); do
    results[quillon]+=" $(measure quillon "F5 9 9 9" Return "$work/bin/squillon")"
    if command -v featherpad >/dev/null; then
        results[featherpad]+=" $(measure featherpad "ctrl+j 9 9 9" Return featherpad --standalone)"
    fi
done
for name in "${!results[@]}"; do
    printf '%s go to line 999, painted (ms):%s; median %s\n' "$name" "${results[$name]}" \
        "$(tr ' ' '\n' <<<"${results[$name]}" | sed '/^$/d' | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')"
done
