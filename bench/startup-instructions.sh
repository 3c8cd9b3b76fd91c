#!/bin/bash
# Instructions from exec to idle, counted by callgrind, for each program given:
# a 64,000-byte CR LF file on the command line (the start-up document of
# ../shared/bench/editor-startup.sh), a settings file present, its own Xvfb.
# Run as root, the programs run as the user nobody, whose program folder is not
# writable, so the settings file is read from the configuration folder.
# Idle: the program used at most one clock tick of CPU in two seconds; then
# callgrind writes what it counted so far and the program is ended by its
# process id.
#
#   bench/startup-instructions.sh [-n RUNS] [-o DIR] PROGRAM [PROGRAM...]
# -o keeps the counts in DIR for callgrind_annotate.
#   e.g. bench/startup-instructions.sh build/squillon /tmp/qtfloor/qt-floor
set -u
runs=2
keep=
while [ $# -gt 1 ]; do
    case $1 in
    -n) runs=$2; shift 2 ;;
    -o) keep=$2; shift 2 ;;
    *) break ;;
    esac
done
[ $# -gt 0 ] || { sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
shared=${QUILLON_SHARED:-$here/../../shared}
work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
bash "$shared/bench/editor-startup.sh" --gen "$work/doc.txt" >/dev/null || exit 1
chmod 755 "$work"
as=()
[ "$(id -u)" = 0 ] && as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
mkfifo "$work/fd"
Xvfb -noreset -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/fd" >/dev/null 2>&1 &
xvfb=$!
read -r display <"$work/fd"
export DISPLAY=:$display LANG=C.UTF-8 NO_AT_BRIDGE=1
# No window manager: the keyboard focus is kept off the new window, so no
# caret blinks and the program goes idle.
printf '#include <X11/Xlib.h>\nint main(void) { Display *d = XOpenDisplay(0); if (!d) return 1;\n'\
'XSetInputFocus(d, None, RevertToNone, CurrentTime); XCloseDisplay(d); return 0; }\n' >"$work/nofocus.c"
cc -o "$work/nofocus" "$work/nofocus.c" -lX11 || exit 1
"$work/nofocus" || exit 1

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null; }

for ((round = 1; round <= runs; ++round)); do
    for program in "$@"; do
        home=$work/home-$round-$(basename "$program")
        mkdir -p "$home/config/quillon"
        printf '[Quillon]\r\nWordWrap = 0 \r\nVisible Toolbar = True\r\nLanguage = ENG\r\n' \
            >"$home/config/quillon/squillon.ini"
        cp "$work/doc.txt" "$home/doc.txt"
        [ ${#as[@]} -gt 0 ] && chown -R nobody:nogroup "$home"
        HOME=$home XDG_CONFIG_HOME=$home/config XDG_STATE_HOME=$home/state XDG_CACHE_HOME=$home/cache \
            "${as[@]}" valgrind --tool=callgrind --callgrind-out-file="$home/callgrind.out.%p" \
            "$program" "$home/doc.txt" >/dev/null 2>"$home/valgrind.log" &
        pid=$!
        ticks=()
        while kill -0 $pid 2>/dev/null; do
            sleep 0.25
            # A program that takes the focus itself when no window manager
            # gives it (this one does) gets it taken away again: a blinking
            # caret would be counted for as long as the wait for idle lasts.
            "$work/nofocus"
            ticks+=("$(cpu_ticks $pid)")
            n=${#ticks[@]}
            [ $n -gt 8 ] && [ $((ticks[n - 1] - ticks[n - 9])) -le 1 ] && break
        done
        # Asked by the programs' user, whose files vgdb looks for.
        timeout 60 "${as[@]}" callgrind_control -d $pid >/dev/null 2>&1
        kill -9 $pid 2>/dev/null
        wait $pid 2>/dev/null
        dump=$(ls "$home/callgrind.out.$pid".* 2>/dev/null | head -1)
        total=$(awk '/^summary:|^totals:/ { print $2; exit }' "${dump:-/dev/null}")
        [ -n "$keep" ] && [ -n "$dump" ] && mkdir -p "$keep" && cp "$dump" "$keep/$(basename "$program").$round"
        printf '%s round %d: %s instructions\n' "$program" "$round" "${total:-?}"
    done
done
