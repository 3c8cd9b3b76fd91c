# Helpers for the end-to-end cases: one Xvfb per run on a display it picks
# itself, a fresh program folder per case, real keys through xdotool, and the
# files on disk as the oracle.

e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

# Fails when the program's output holds a sanitizer's report (a sanitizer
# build): a fault that left the files right still fails its case.
e2e_check_logs() {
    local list="$1" log bad=0
    [ -f "$list" ] || return 0
    while read -r log; do
        if [ -f "$log" ] && grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log"; then
            echo "--- sanitizer report in $log:" >&2
            head -60 "$log" >&2
            bad=1
        fi
    done <"$list"
    : >"$list"
    return $bad
}

# The folders listed (one per line) go, after a case that passed; a failed
# case's are kept for a look and named. The list starts empty again.
e2e_remove_folders() {
    local list="$1" failed="$2" dir
    [ -f "$list" ] || return 0
    while read -r dir; do
        [ -n "$dir" ] && [ -d "$dir" ] || continue
        if [ "$failed" -eq 0 ]; then
            rm -rf "$dir"
        else
            echo "--- kept for a look: $dir" >&2
        fi
    done <"$list"
    : >"$list"
}

# Starts Xvfb on a free display and exports DISPLAY.
# -noreset: by default the server resets when its last client leaves, and a
# client connecting during the reset is turned away ("could not connect to
# display") or cut off; between a case's xdotool calls and the program's
# start that happened now and then under load.
# -r: no auto-repeat. Under load xdotool can take longer than the repeat
# delay between pressing and releasing a key, and the server then typed the
# key again into whatever window had the focus.
e2e_start_x() {
    local fifo
    fifo="$(mktemp -u)"
    mkfifo "$fifo"
    Xvfb -noreset -r -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    E2E_XVFB=$!
    local number
    read -r -t 20 number <"$fifo" || e2e_fail "Xvfb did not start"
    rm -f "$fifo"
    export DISPLAY=":$number"
}

e2e_stop_x() {
    if [ -n "${E2E_XVFB:-}" ]; then
        kill "$E2E_XVFB" 2>/dev/null
        wait "$E2E_XVFB" 2>/dev/null || true
        E2E_XVFB=""
    fi
}

# Ends the programs a case started, by the process ids e2e_launch and
# e2e_record recorded: politely first, then for good. A recorded id whose
# process is gone, or now belongs to another program, is left alone.
e2e_end_started() {
    [ -f "${E2E_PIDS:-}" ] || return 0
    local pid name i
    while read -r pid name; do
        name="${name:-squillon}"
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$name" ] || continue
        kill "$pid" 2>/dev/null || continue
        for i in $(seq 1 20); do
            [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$name" ] || break
            sleep 0.1
        done
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$name" ] && kill -KILL "$pid" 2>/dev/null
        true
    done <"$E2E_PIDS"
    : >"$E2E_PIDS"
}

# Records a helper the case started in the background (a print server, a
# compositor) with the name its process takes once the program runs, so that
# it is ended with the case, and waits for that name: until the forked shell
# has become the program, its name is the shell's. Fails when the process
# ended first. Usage: e2e_record PID NAME
e2e_record() {
    local pid="$1" name="$2" i
    [ -n "${E2E_PIDS:-}" ] && echo "$pid $name" >>"$E2E_PIDS"
    for i in $(seq 1 50); do
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$name" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# A fresh program folder: the program, its templates and help pages, and the
# given settings text (CR LF lines) as squillon.ini.
e2e_program_folder() {
    local settings="$1"
    E2E_DIR="$(mktemp -d)"
    [ -n "${E2E_DIRS:-}" ] && echo "$E2E_DIR" >>"$E2E_DIRS"
    # The recovery copies of unsaved text stay inside the case's folder.
    E2E_STATE="$E2E_DIR/state"
    cp "$E2E_BUILD/squillon" "$E2E_BUILD"/squillon.ENG "$E2E_BUILD"/squillon.DEU "$E2E_DIR/"
    cp "$E2E_BUILD"/squil*.html "$E2E_BUILD"/squil.css "$E2E_DIR/" 2>/dev/null || true
    printf '%s' "$settings" | sed 's/$/\r/' >"$E2E_DIR/squillon.ini"
}

# The settings a user who chose English has, so no first-run box appears.
e2e_english_settings() {
    printf '[Quillon]\nWordWrap = 0 \nVisible Toolbar = True\nLanguage = ENG'
}

# Starts the program with the given arguments and records it, without waiting.
e2e_start() {
    (cd "$E2E_DIR" && XDG_STATE_HOME="$E2E_STATE" exec ./squillon "$@") >>"$E2E_DIR/out.log" 2>&1 &
    E2E_PID=$!
    [ -n "${E2E_PIDS:-}" ] && echo "$E2E_PID" >>"$E2E_PIDS"
    [ -n "${E2E_LOGS:-}" ] && echo "$E2E_DIR/out.log" >>"$E2E_LOGS"
    E2E_WIN=""
}

# Starts the program with the given arguments and waits for its main window.
e2e_launch() {
    e2e_start "$@"
    local i
    for i in $(seq 1 100); do
        E2E_WIN="$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name 'Quillon' 2>/dev/null | head -n1)" || true
        [ -n "$E2E_WIN" ] && break
        sleep 0.1
    done
    [ -n "$E2E_WIN" ] || e2e_fail "the main window did not appear"
    xdotool windowfocus --sync "$E2E_WIN"
    e2e_settle
}

# Lets the program take in what it was sent: waits until its window list stays
# the same, so the next key goes to the dialog that just opened.
# A look fails when a window goes while xdotool reads it: that counts as a change.
e2e_settle() {
    local before after i
    before="$(xdotool search --onlyvisible --pid "$E2E_PID" --name '' 2>/dev/null | sort | tr '\n' ' ')" ||
        before="changing"
    for i in $(seq 1 20); do
        sleep 0.15
        after="$(xdotool search --onlyvisible --pid "$E2E_PID" --name '' 2>/dev/null | sort | tr '\n' ' ')" ||
            after="changing $i"
        [ "$after" = "$before" ] && return 0
        before="$after"
    done
}

# Waits for a visible window of the program whose title matches, and focuses it.
e2e_wait_window() {
    local title="$1" win="" i
    for i in $(seq 1 100); do
        win="$(xdotool search --onlyvisible --pid "$E2E_PID" --name "$title" 2>/dev/null | tail -n1)" || true
        [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || e2e_fail "no window titled '$title'"
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    sleep 0.2
    echo "$win"
}

e2e_keys() {
    xdotool key --clearmodifiers --delay 60 "$@"
    e2e_settle
}

e2e_type() {
    xdotool type --clearmodifiers --delay 40 "$1"
    e2e_settle
}

# Waits for the program to end by itself; E2E_STATUS is its exit status.
e2e_wait_exit() {
    local i
    for i in $(seq 1 100); do
        if ! kill -0 "$E2E_PID" 2>/dev/null; then
            E2E_STATUS=0
            wait "$E2E_PID" 2>/dev/null || E2E_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
    kill "$E2E_PID" 2>/dev/null
    e2e_fail "the program did not end"
}

# Compares a file's bytes with the printf-formatted expectation.
e2e_expect_file() {
    local path="$1" expected="$2"
    local want
    want="$(mktemp)"
    printf "$expected" >"$want"
    if ! cmp -s "$path" "$want"; then
        echo "--- expected:" >&2; od -c "$want" | head -20 >&2
        echo "--- got:" >&2; od -c "$path" 2>&1 | head -20 >&2
        rm -f "$want"
        e2e_fail "$path does not hold the expected bytes"
    fi
    rm -f "$want"
}

e2e_expect_setting() {
    local line="$1"
    tr -d '\r' <"$E2E_DIR/squillon.ini" | sed "s/ *$//" | grep -qx -- "$line" ||
        e2e_fail "squillon.ini lacks '$line'"
}
