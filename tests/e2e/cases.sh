# One function per case; run.sh runs every function named case_*.

# Waits for the visible window of the program titled exactly $1 that is not
# the main window, focuses it and prints its id. (A pattern such as
# '^Quillon$' for the exit question already matches the main window.)
e2e_wait_question() {
    local title="$1" w i
    for i in $(seq 1 100); do
        for w in $(xdotool search --onlyvisible --pid "$E2E_PID" --name '' 2>/dev/null); do
            [ "$w" != "$E2E_WIN" ] && [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$title" ] || continue
            xdotool windowfocus --sync "$w" 2>/dev/null || true
            sleep 0.2
            echo "$w"
            return 0
        done
        sleep 0.1
    done
    e2e_fail "no question titled '$title'"
}

case_typed_text_is_saved_when_the_exit_question_says_yes() {
    e2e_program_folder "$(e2e_english_settings)"
    printf 'abc\r\ndef\r\n' >"$E2E_DIR/doc.txt"
    e2e_launch "$E2E_DIR/doc.txt"
    e2e_type "Hi "
    e2e_keys Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys y
    e2e_wait_exit
    e2e_expect_file "$E2E_DIR/doc.txt" 'Hi abc\r\ndef\r\n'
}

case_typed_text_is_dropped_when_the_exit_question_says_no() {
    e2e_program_folder "$(e2e_english_settings)"
    printf 'abc\r\n\xe4\x80\r\n' >"$E2E_DIR/doc.txt"
    e2e_launch "$E2E_DIR/doc.txt"
    e2e_type "zz"
    e2e_keys Return Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys n
    e2e_wait_exit
    e2e_expect_file "$E2E_DIR/doc.txt" 'abc\r\n\xe4\x80\r\n'
}

case_enter_and_a_lone_byte_survive_an_edit_elsewhere() {
    e2e_program_folder "$(e2e_english_settings)"
    # A lone LF, a NUL and a euro byte stay as they are around the edit.
    printf 'a\nb\x00c\x80\r\nlast' >"$E2E_DIR/doc.txt"
    e2e_launch "$E2E_DIR/doc.txt"
    e2e_keys ctrl+End Return
    e2e_type "new"
    e2e_keys Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys y
    e2e_wait_exit
    e2e_expect_file "$E2E_DIR/doc.txt" 'a\nb\x00c\x80\r\nlast\r\nnew'
}

# With the Unix line-end view, switched on through the Options menu and kept
# in the settings: lines end at a lone LF, so Down goes to the next line and
# Enter adds a lone LF to a file whose line ends are all lone LFs.
case_a_unix_file_under_the_unix_line_end_view() {
    e2e_program_folder "$(e2e_english_settings)"
    printf 'one\ntwo\nthree\n' >"$E2E_DIR/doc.txt"
    e2e_launch "$E2E_DIR/doc.txt"
    e2e_keys alt+o u
    e2e_keys Down End Return
    e2e_type "new"
    e2e_keys Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys y
    e2e_wait_exit
    e2e_expect_file "$E2E_DIR/doc.txt" 'one\ntwo\nnew\nthree\n'
    e2e_expect_setting "UnixLineEnds = True"
}

case_open_through_the_file_menu_then_save() {
    e2e_program_folder "$(e2e_english_settings)"
    printf 'one\r\ntwo\r\n' >"$E2E_DIR/picked.txt"
    e2e_launch
    e2e_keys alt+f o
    e2e_wait_window 'Open' >/dev/null
    e2e_type "$E2E_DIR/picked.txt"
    e2e_keys Return
    e2e_wait_window "Quillon ($E2E_DIR/picked.txt)" >/dev/null
    e2e_keys ctrl+End
    e2e_type "three"
    e2e_keys Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys y
    e2e_wait_exit
    e2e_expect_file "$E2E_DIR/picked.txt" 'one\r\ntwo\r\nthree'
}

case_language_switch_is_kept_in_the_settings() {
    # German first: the reader's fallback, so only a kept English proves the switch.
    e2e_program_folder "$(e2e_english_settings | sed 's/Language = ENG/Language = DEU/')"
    e2e_launch
    # "&Einstellungen" -> "&Sprache" -> "&English"
    e2e_keys alt+e s e
    e2e_keys Escape
    e2e_wait_exit
    e2e_expect_setting 'Language = ENG'
    # The next start reads it back and writes it again.
    e2e_launch
    e2e_keys Escape
    e2e_wait_exit
    e2e_expect_setting 'Language = ENG'
}

case_a_file_named_like_an_option_opens_by_its_path() {
    e2e_program_folder "$(e2e_english_settings)"
    printf 'kept\r\n' >"$E2E_DIR/--help"
    e2e_launch ./--help
    e2e_type "x"
    e2e_keys Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys y
    e2e_wait_exit
    e2e_expect_file "$E2E_DIR/--help" 'xkept\r\n'
}

# Sort lines, the clipboard transfer and the insertions.

case_sort_a_to_z_takes_unsaved_edits_and_leaves_the_file_alone() {
    e2e_program_folder "$(e2e_english_settings)"
    printf 'pear\r\nApple\r\nbanana\r\n\r\napple' >"$E2E_DIR/fruit.txt"
    e2e_launch "$E2E_DIR/fruit.txt"
    e2e_type "x"
    e2e_keys F9
    e2e_wait_window '^Sort lines$' >/dev/null
    e2e_keys Return
    # Sorted in the editor only: nothing on disk changed, nothing was put beside it.
    e2e_expect_file "$E2E_DIR/fruit.txt" 'pear\r\nApple\r\nbanana\r\n\r\napple'
    [ ! -e "$E2E_DIR/sorttext.txt" ] || e2e_fail "a backup file was written"
    e2e_keys Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys y
    e2e_wait_exit
    e2e_expect_file "$E2E_DIR/fruit.txt" '\r\nApple\r\napple\r\nbanana\r\nxpear\r\n'
}

case_sort_z_to_a_by_the_n_key_is_the_exact_reverse() {
    e2e_program_folder "$(e2e_english_settings)"
    printf 'pear\r\nApple\r\nbanana\r\n\r\napple' >"$E2E_DIR/fruit.txt"
    e2e_launch "$E2E_DIR/fruit.txt"
    e2e_keys F9
    e2e_wait_window '^Sort lines$' >/dev/null
    e2e_keys n
    e2e_keys Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys y
    e2e_wait_exit
    e2e_expect_file "$E2E_DIR/fruit.txt" 'pear\r\nbanana\r\napple\r\nApple\r\n\r\n'
}

case_f7_puts_the_text_on_the_clipboard_for_other_programs() {
    command -v xclip >/dev/null || { echo "xclip is not installed: case passed over"; return 0; }
    e2e_program_folder "$(e2e_english_settings)"
    printf 'one\r\ntwo \x80' >"$E2E_DIR/doc.txt"
    e2e_launch "$E2E_DIR/doc.txt"
    e2e_keys F7
    xclip -o -selection clipboard >"$E2E_DIR/clip.out"
    e2e_expect_file "$E2E_DIR/clip.out" 'one\r\ntwo \xe2\x82\xac'
    e2e_keys Escape
    e2e_wait_exit
}

case_f8_into_an_empty_editor_makes_an_unchanged_scratch_document() {
    command -v xclip >/dev/null || { echo "xclip is not installed: case passed over"; return 0; }
    e2e_program_folder "$(e2e_english_settings)"
    printf 'from\nelsewhere' | xclip -i -selection clipboard
    e2e_launch
    e2e_keys F8
    case "$(xdotool getwindowname "$E2E_WIN")" in
        *"text1.txt)") ;;
        *) e2e_fail "the caption does not name the scratch document" ;;
    esac
    # Unchanged: Escape asks nothing, and the scratch file this run made goes.
    e2e_keys Escape
    e2e_wait_exit
    [ ! -e "$E2E_DIR/text1.txt" ] || e2e_fail "the scratch file was left behind"
}

case_ctrl_d_inserts_the_date_and_f12_the_euro_byte() {
    e2e_program_folder "$(e2e_english_settings)"
    printf 'end' >"$E2E_DIR/doc.txt"
    local before after
    before="$(date +%d.%m.%Y)"
    e2e_launch "$E2E_DIR/doc.txt"
    after="$(date +%d.%m.%Y)"
    e2e_keys ctrl+d F12
    e2e_keys Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys y
    e2e_wait_exit
    # The date of the start-up, which may lie on either side of midnight.
    if ! cmp -s "$E2E_DIR/doc.txt" <(printf " $after \x80end"); then
        e2e_expect_file "$E2E_DIR/doc.txt" " $before \x80end"
    fi
}

# Find, Replace and Go To through F3, F4 and F5, the input panel and the
# message box. A typed X shows where each command left the selection.
e2e_edit_document() {
    e2e_program_folder "$(e2e_english_settings)"
    printf "$1" >"$E2E_DIR/doc.txt"
    e2e_launch "$E2E_DIR/doc.txt"
}
# F4 with the search text and its replacement typed into the panel.
e2e_replace() {
    e2e_keys F4
    e2e_type "$1"
    e2e_keys Return
    e2e_type "$2"
    e2e_keys Return
}
# A key sent while a question is closing would reach the main window, and
# two questions in a row may share a title. So an answer waits until xev saw
# the question's window go (hidden or destroyed): a question visible after
# that is the next one.
e2e_answer_question() {
    local box="$1" key="$2" log="$E2E_DIR/question-$1.log" xev i
    stdbuf -oL xev -id "$box" -event structure -event property >"$log" 2>/dev/null &
    xev=$!
    # A property set on the window shows once xev listens.
    for i in $(seq 1 50); do
        xprop -id "$box" -f _QUILLON_E2E 8s -set _QUILLON_E2E watched
        grep -q _QUILLON_E2E "$log" && break
        sleep 0.1
    done
    grep -q _QUILLON_E2E "$log" || e2e_fail "xev does not watch the question"
    e2e_keys "$key"
    for i in $(seq 1 100); do
        grep -q '^UnmapNotify event' "$log" && break
        sleep 0.1
    done
    kill "$xev" 2>/dev/null || true
    grep -q '^UnmapNotify event' "$log" || e2e_fail "the question stayed after $key"
}

e2e_can_watch() { command -v xev >/dev/null && command -v xprop >/dev/null; }
# Waits up to two seconds for the system's focus to be on window $1 ($2 names it).
e2e_expect_focus() {
    local window="$1" i focus=""
    for i in $(seq 1 20); do
        focus="$(xdotool getwindowfocus -f 2>/dev/null)" || true
        [ "$focus" = "$window" ] && return 0
        sleep 0.1
    done
    e2e_fail "the focus is on window '$focus', not on $2 $window"
}
# The question titled $1 answered with the key $2; where xev is at hand,
# waiting until the question has gone.
e2e_answer() {
    local box
    box="$(e2e_wait_window "$1")"
    if e2e_can_watch; then
        e2e_answer_question "$box" "$2"
    else
        e2e_keys "$2"
    fi
}
e2e_quit_and_save() {
    # After a question the program need not have the focus back in Xvfb.
    xdotool windowfocus --sync "$E2E_WIN"
    e2e_keys Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys y
    e2e_wait_exit
}

case_replace_yes_yes_replaces_both_hits() {
    e2e_edit_document 'a-b-a'
    e2e_replace a xyz
    e2e_answer '^Replace A by xyz$' Return
    e2e_answer '^Replace A by xyz$' Return
    e2e_quit_and_save
    e2e_expect_file "$E2E_DIR/doc.txt" 'xyz-b-xyz'
}

case_replace_no_then_yes_replaces_the_second_hit() {
    e2e_edit_document 'a-b-a'
    e2e_replace a xyz
    e2e_answer '^Replace A by xyz$' n
    e2e_answer '^Replace A by xyz$' Return
    e2e_quit_and_save
    e2e_expect_file "$E2E_DIR/doc.txt" 'a-b-xyz'
}

case_replace_of_an_overlapping_hit_asks_once() {
    e2e_edit_document 'aaa'
    e2e_replace aa b
    e2e_answer '^Replace AA by b$' Return
    # A second question would take this Escape and the program would not end.
    e2e_quit_and_save
    e2e_expect_file "$E2E_DIR/doc.txt" 'ba'
}

case_replace_all_past_the_size_limit_changes_nothing_and_the_file_reopens() {
    e2e_can_watch || { echo "xev or xprop (x11-utils) is not installed: case passed over"; return 0; }
    e2e_program_folder "$(e2e_english_settings)"
    head -c 60000 /dev/zero | tr '\0' a >"$E2E_DIR/doc.txt"
    cp "$E2E_DIR/doc.txt" "$E2E_DIR/before.txt"
    e2e_launch "$E2E_DIR/doc.txt"
    e2e_replace a aa
    # "&Replace All" ticked at the first question: 120,000 bytes would be the result.
    e2e_answer '^Replace A by aa$' alt+r
    # The size message Open uses, then nothing more.
    local box
    box="$(e2e_wait_question Quillon)"
    e2e_answer_question "$box" Return
    # Nothing changed, so Escape ends the program without a question.
    xdotool windowfocus --sync "$E2E_WIN"
    e2e_keys Escape
    e2e_wait_exit
    cmp -s "$E2E_DIR/doc.txt" "$E2E_DIR/before.txt" || e2e_fail "the file changed on disk"
    # It opens again, whole: a typed x and a save put it in front of the 60,000 bytes.
    e2e_launch "$E2E_DIR/doc.txt"
    e2e_type "x"
    e2e_quit_and_save
    [ "$(head -c 1 "$E2E_DIR/doc.txt")" = x ] || e2e_fail "the file did not reopen with its text"
    cmp -s <(tail -c +2 "$E2E_DIR/doc.txt") "$E2E_DIR/before.txt" || e2e_fail "the reopened file lost its text"
}

case_find_stops_at_every_hit_until_escape() {
    e2e_can_watch || { echo "xev or xprop (x11-utils) is not installed: case passed over"; return 0; }
    e2e_edit_document 'abc ABC aBc'
    e2e_keys F3
    e2e_type "abc"
    e2e_keys Return
    # F3 goes on at the first and the second hit, Escape stops at the third.
    local answer
    for answer in F3 F3 Escape; do
        e2e_answer '^Search: ABC$' "$answer"
    done
    xdotool windowfocus --sync "$E2E_WIN"
    e2e_type "X"
    e2e_quit_and_save
    e2e_expect_file "$E2E_DIR/doc.txt" 'abc ABC X'
}

# No window manager runs here: when a message closes, only the program
# itself can give the keyboard back to its main window.
case_after_a_message_the_main_window_has_the_keys_again() {
    e2e_can_watch || { echo "xev or xprop (x11-utils) is not installed: case passed over"; return 0; }
    e2e_edit_document 'abc-d'
    e2e_keys F3
    e2e_type "xyz"
    e2e_keys Return
    e2e_answer '^Find:$' Return
    e2e_expect_focus "$E2E_WIN" "the main window"
    # F4 opens the Replace panel only when the main window has the keys.
    e2e_replace abc X
    e2e_answer '^Replace ABC by X$' Return
    e2e_quit_and_save
    e2e_expect_file "$E2E_DIR/doc.txt" 'X-d'
}

case_after_the_first_run_choice_the_main_window_has_the_keys() {
    e2e_program_folder ''
    e2e_start
    e2e_wait_window '^Programminfo$' >/dev/null
    # The English flag, the second of the two buttons.
    e2e_keys Tab space
    local i focus=""
    for i in $(seq 1 50); do
        E2E_WIN="$(xdotool search --onlyvisible --pid "$E2E_PID" --name '^Quillon' 2>/dev/null | head -n1)" || true
        focus="$(xdotool getwindowfocus -f 2>/dev/null)" || true
        [ -n "$E2E_WIN" ] && [ "$focus" = "$E2E_WIN" ] && break
        sleep 0.1
    done
    [ -n "$E2E_WIN" ] || e2e_fail "the main window did not appear"
    [ "$focus" = "$E2E_WIN" ] || e2e_fail "the focus is on window '$focus', not on the main window $E2E_WIN"
    # "&Options" -> "&Language" -> "&Deutsch", then Escape ends the unchanged new document.
    e2e_keys alt+o l d
    e2e_keys Escape
    e2e_wait_exit
    e2e_expect_setting 'Language = DEU'
}

case_go_to_line_two_selects_its_first_character() {
    e2e_edit_document 'abc\r\ndef\r\nghi'
    e2e_keys F5
    e2e_type "2"
    e2e_keys Return
    e2e_type "X"
    e2e_quit_and_save
    e2e_expect_file "$E2E_DIR/doc.txt" 'abc\r\nXef\r\nghi'
}

# No window manager runs here: when the save dialog's own question about a
# file that is there closes, only the program can give the keyboard back to
# the dialog. The test does not focus any window after the answer.
case_after_no_to_replacing_a_file_the_save_dialog_has_the_keys() {
    e2e_can_watch || { echo "xev or xprop (x11-utils) is not installed: case passed over"; return 0; }
    e2e_edit_document 'abc'
    printf 'other' >"$E2E_DIR/other.txt"
    e2e_keys alt+f s
    local dialog question="" w i
    dialog="$(e2e_wait_window '^Save File$')"
    e2e_keys ctrl+a
    e2e_type "$E2E_DIR/other.txt"
    e2e_keys Return
    # The question has the dialog's title.
    for i in $(seq 1 100); do
        for w in $(xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^Save File$' 2>/dev/null); do
            [ "$w" != "$dialog" ] && question="$w"
        done
        [ -n "$question" ] && break
        sleep 0.1
    done
    [ -n "$question" ] || e2e_fail "the save dialog did not ask about the file that is there"
    e2e_answer_question "$question" n
    e2e_expect_focus "$dialog" "the save dialog"
    e2e_keys Escape
    for i in $(seq 1 50); do
        [ -z "$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^Save File$' 2>/dev/null)" ] && break
        sleep 0.1
    done
    [ -z "$(xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^Save File$' 2>/dev/null)" ] ||
        e2e_fail "Escape did not close the save dialog"
    # Typed without focusing any window: the keys reach the text.
    e2e_type "xy"
    e2e_quit_and_save
    e2e_expect_file "$E2E_DIR/doc.txt" 'xyabc'
    e2e_expect_file "$E2E_DIR/other.txt" 'other'
}

# Character set conversion and the DOS font.

case_windows_to_dos_and_back_keeps_the_length_and_the_bytes() {
    e2e_program_folder "$(e2e_english_settings)"
    printf 'Gr\xf6\xdfe \x80\xa0\r\n\xd2\xf8\xa2' >"$E2E_DIR/doc.txt"
    e2e_launch "$E2E_DIR/doc.txt"
    # "&Edit" -> "&Windows -> DOS", then "D&OS -> Windows"
    e2e_keys alt+e w
    e2e_keys alt+e o
    e2e_keys Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys y
    e2e_wait_exit
    # O grave comes back as a pilcrow, o slash as a cent sign, the cent sign as o acute.
    e2e_expect_file "$E2E_DIR/doc.txt" 'Gr\xf6\xdfe \xc7\xe1\r\n\xb6\xa2\xf3'
}

# A UTF-8 file, shown as its bytes, converted to Windows-1252 through the
# Edit menu: the file then holds what iconv writes for it.
case_a_utf8_file_converted_to_windows_1252_is_what_iconv_writes() {
    e2e_program_folder "$(e2e_english_settings)"
    printf 'Gr\xc3\xbc\xc3\x9fe aus K\xc3\xb6ln \xe2\x80\x93 \xe2\x80\x9cquoted\xe2\x80\x9d\r\n\xe2\x82\xac 5\r\n' >"$E2E_DIR/doc.txt"
    iconv -f UTF-8 -t WINDOWS-1252 "$E2E_DIR/doc.txt" >"$E2E_DIR/expected.txt" || e2e_fail "iconv refused the file"
    e2e_launch "$E2E_DIR/doc.txt"
    # "&Edit" -> "Encoding -> Windows-&1252"
    e2e_keys alt+e 1
    e2e_quit_and_save
    cmp -s "$E2E_DIR/doc.txt" "$E2E_DIR/expected.txt" || e2e_fail "the file is not what iconv writes"
    e2e_expect_file "$E2E_DIR/doc.txt" 'Gr\xfc\xdfe aus K\xf6ln \x96 \x93quoted\x94\r\n\x80 5\r\n'
}

# An a umlaut typed into a UTF-8 file: the notice over the text offers the
# conversion, and its access key, typed in the text, converts the whole text.
case_a_letter_typed_into_a_utf8_file_is_told_and_converted_by_the_notice() {
    e2e_program_folder "$(e2e_english_settings)"
    printf 'K\xc3\xb6ln\r\n' >"$E2E_DIR/doc.txt"
    e2e_launch "$E2E_DIR/doc.txt"
    e2e_keys adiaeresis
    # "Convert to &Windows-1252"
    e2e_keys alt+w
    e2e_quit_and_save
    e2e_expect_file "$E2E_DIR/doc.txt" '\xe4K\xf6ln\r\n'
}

case_under_the_terminal_font_a_dos_file_saves_byte_for_byte() {
    e2e_program_folder "$(e2e_english_settings)"
    printf 'Gr\x94\xe1e \x84\r\n' >"$E2E_DIR/dos.txt"
    e2e_launch "$E2E_DIR/dos.txt"
    # "&Options" -> "&Terminal (DOS) Font"
    e2e_keys alt+o t
    e2e_type "x"
    e2e_keys Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys y
    e2e_wait_exit
    e2e_expect_file "$E2E_DIR/dos.txt" 'xGr\x94\xe1e \x84\r\n'
    e2e_expect_setting 'FontName = Terminal'
}


case_print_file_to_pdf_gives_the_lines_with_the_header() {
    e2e_program_folder "$(e2e_english_settings)"$'\n''PrintFNameDateTime = True'
    # Without a printer the dialog offers a PDF file, in the home folder.
    export HOME="$E2E_DIR"
    printf '  first line\r\nsecond line\r\n\xe4\xdf\x80\r\n' >"$E2E_DIR/doc.txt"
    e2e_launch "$E2E_DIR/doc.txt"
    e2e_keys alt+f p
    e2e_wait_window '^Print File$' >/dev/null
    e2e_keys Return
    local pdf="" i
    for i in $(seq 1 100); do
        pdf="$(ls "$E2E_DIR"/*.pdf 2>/dev/null | head -n1)" || true
        [ -n "$pdf" ] && [ -s "$pdf" ] && break
        sleep 0.1
    done
    [ -n "$pdf" ] || e2e_fail "no PDF was printed"
    e2e_wait_window "Quillon ($E2E_DIR/doc.txt)" >/dev/null
    e2e_keys Escape
    e2e_wait_exit
    local text
    text="$(e2e_pdf_lines "$pdf" | tr -d '\f' | grep -v '^$')"
    e2e_expect_header "$text" "$E2E_DIR/doc.txt"
    [ "$(printf '%s\n' "$text" | tail -n +2)" = "$(printf 'first line\nsecond line\näß€')" ] || e2e_fail "lines: $text"
}

# The text of a PDF, a line at a time without the blanks around it; a form
# feed begins each page after the first.
e2e_pdf_lines() {
    pdftotext -layout "$1" - | sed 's/^ *//; s/ *$//'
}

# The first line of the text $1 is the header the job prints for the file $2.
e2e_expect_header() {
    case "$(printf '%s\n' "$1" | head -n1 | tr -s ' ')" in
        "File: $2 Date: "[0-3][0-9].[01][0-9].[12][0-9][0-9][0-9]" Time: "[0-2][0-9]:[0-5][0-9]) ;;
        *) e2e_fail "no header for $2: $(printf '%s\n' "$1" | head -n3)" ;;
    esac
}

# A print system of the case's own, as root runs it: a CUPS scheduler on a
# socket in its own folder (never the machine's service or port 631), with
# the one queue "kept", the default, which hands each job to an IPP printer
# (ippeveprinter) that takes PDF and keeps the files it receives in
# $E2E_CUPS/kept. Exports CUPS_SERVER, so the program and lpstat use it.
e2e_start_print_system() {
    E2E_CUPS="$(mktemp -d)"
    [ -n "${E2E_DIRS:-}" ] && echo "$E2E_CUPS" >>"$E2E_DIRS"
    # The scheduler runs its jobs' programs as the user lp, who must reach the spool.
    chmod 755 "$E2E_CUPS"
    mkdir -p "$E2E_CUPS"/{spool/tmp,cache,state,log,kept}
    printf '%s\n' "RequestRoot $E2E_CUPS/spool" "TempDir $E2E_CUPS/spool/tmp" "CacheDir $E2E_CUPS/cache" \
        "StateDir $E2E_CUPS/state" "ErrorLog $E2E_CUPS/log/error_log" "AccessLog $E2E_CUPS/log/access_log" \
        "PageLog $E2E_CUPS/log/page_log" "ServerBin /usr/lib/cups" "DataDir /usr/share/cups" \
        "SystemGroup root" >"$E2E_CUPS/cups-files.conf"
    printf '%s\n' "Listen $E2E_CUPS/cups.sock" "Browsing No" "WebInterface No" "DefaultAuthType None" \
        "<Location />" "Order allow,deny" "Allow all" "</Location>" \
        "<Policy default>" "<Limit All>" "Order deny,allow" "</Limit>" "</Policy>" >"$E2E_CUPS/cupsd.conf"
    cupsd -f -c "$E2E_CUPS/cupsd.conf" -s "$E2E_CUPS/cups-files.conf" >"$E2E_CUPS/cupsd.out" 2>&1 &
    e2e_record $! cupsd || e2e_fail "the scheduler ended: $(cat "$E2E_CUPS/cupsd.out")"
    export CUPS_SERVER="$E2E_CUPS/cups.sock"
    local i
    for i in $(seq 1 100); do
        lpstat -r 2>/dev/null | grep -q 'is running' && break
        sleep 0.1
    done
    lpstat -r | grep -q 'is running' || e2e_fail "the scheduler did not start: $(cat "$E2E_CUPS/cupsd.out")"
    # ippeveprinter gives up without a system bus to look for Avahi on; on a
    # bus of its own, with no Avahi there, it runs unannounced.
    dbus-daemon --session --nofork --address="unix:path=$E2E_CUPS/bus" >"$E2E_CUPS/bus.out" 2>&1 &
    e2e_record $! dbus-daemon || e2e_fail "the private bus ended: $(cat "$E2E_CUPS/bus.out")"
    for i in $(seq 1 100); do
        [ -S "$E2E_CUPS/bus" ] && break
        sleep 0.1
    done
    [ -S "$E2E_CUPS/bus" ] || e2e_fail "the private bus did not start"
    # A free port, found by trying: another program may take one at any time.
    local port="" try pid="" ready=""
    for try in 1 2 3 4 5; do
        port=$((20000 + RANDOM % 30000))
        e2e_port_listens "$port" && continue
        # /bin/true as the printer's command: a job completes once received.
        DBUS_SYSTEM_BUS_ADDRESS="unix:path=$E2E_CUPS/bus" ippeveprinter -d "$E2E_CUPS/kept" -k -c /bin/true \
            -p "$port" -n localhost -r off -f application/pdf Kept >"$E2E_CUPS/printer.out" 2>&1 &
        pid=$!
        e2e_record "$pid" ippeveprinter || continue
        for i in $(seq 1 50); do
            e2e_port_listens "$port" && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        e2e_port_listens "$port" && kill -0 "$pid" 2>/dev/null && { ready=yes; break; }
    done
    [ -n "$ready" ] || e2e_fail "the IPP printer did not start: $(cat "$E2E_CUPS/printer.out")"
    # A driverless queue, as the system sets one up for a printer it finds:
    # the scheduler asks the printer what it takes and makes the PPD from that.
    lpadmin -p kept -v "ipp://localhost:$port/ipp/print" -m everywhere -E
    lpadmin -d kept
    [ "$(lpstat -d)" = "system default destination: kept" ] || e2e_fail "no default queue: $(lpstat -d 2>&1)"
}

# True when a program listens on the TCP port $1 (IPv4 or IPv6).
e2e_port_listens() {
    local hex
    hex="$(printf '%04X' "$1")"
    awk -v port=":$hex" '$4 == "0A" && substr($2, length($2) - 4) == port { found = 1 } END { exit !found }' \
        /proc/net/tcp /proc/net/tcp6 2>/dev/null
}

# Waits until the scheduler counts $1 jobs as completed; prints the one
# file the printer kept.
e2e_kept_job() {
    local want="$1" i
    for i in $(seq 1 300); do
        [ "$(lpstat -W completed -o | wc -l)" -ge "$want" ] && break
        sleep 0.1
    done
    [ "$(lpstat -W completed -o | wc -l)" -eq "$want" ] || e2e_fail "jobs completed: $(lpstat -W all -l -o)"
    local kept=("$E2E_CUPS"/kept/*.pdf)
    [ ${#kept[@]} -eq 1 ] && [ -s "${kept[0]}" ] || e2e_fail "the printer kept: $(ls -l "$E2E_CUPS/kept")"
    echo "${kept[0]}"
}

case_a_long_document_printed_to_a_cups_queue_arrives_whole_with_its_header() {
    [ "$(id -u)" -eq 0 ] || { echo "a print system of its own needs root: case passed over"; return 0; }
    e2e_start_print_system
    e2e_program_folder "$(e2e_english_settings)"
    # No lpoptions of the user who runs the tests.
    export HOME="$E2E_DIR"
    # 120 numbered lines with umlauts, sharp s, the euro sign and the
    # typographic quotes and dash of cp1252: more than one page holds.
    local n
    for n in $(seq -w 1 120); do
        printf 'line %s Gr\xfc\xdfe \x84\xe4\xf6\xfc\x93 \x80 \x96 \xc4\xd6\xdc\r\n' "$n"
    done >"$E2E_DIR/doc.txt"
    e2e_launch "$E2E_DIR/doc.txt"
    # The header is ticked in the print view, whose print button opens the dialog.
    e2e_keys alt+f v
    e2e_wait_window '^Print Preview$' >/dev/null
    # The focus starts on the first of the four buttons; the box follows them.
    e2e_keys Tab Tab Tab Tab space
    e2e_keys shift+Tab shift+Tab space
    e2e_wait_window '^Print File$' >/dev/null
    e2e_keys Return
    local pdf
    pdf="$(e2e_kept_job 1)"
    e2e_wait_window "Quillon ($E2E_DIR/doc.txt)" >/dev/null
    e2e_keys Escape
    e2e_wait_exit
    local text pages
    text="$(e2e_pdf_lines "$pdf")"
    e2e_expect_header "$text" "$E2E_DIR/doc.txt"
    # Each line once, in order, as the system's own cp1252 decoder reads the file.
    [ "$(printf '%s\n' "$text" | tail -n +2 | tr -d '\f' | grep -v '^$')" = \
      "$(iconv -f CP1252 -t UTF-8 "$E2E_DIR/doc.txt" | tr -d '\r')" ] || e2e_fail "the lines differ: $text"
    pages="$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')"
    [ "${pages:-0}" -ge 2 ] || e2e_fail "${pages:-no} page(s) for 120 lines"
    # Every page holds lines of the text: a form feed ends each page.
    [ "$(printf '%s' "$text" | awk 'BEGIN { RS = "\f" } /line [0-9]/ { n++ } END { print n + 0 }')" -eq "$pages" ] ||
        e2e_fail "pages with text differ from the $pages pages: $text"
}

# The recovery copies a case's programs keep in its state folder.
e2e_recovery_copies() {
    find "$E2E_STATE" -name '*.copy' 2>/dev/null | wc -l
}

# Waits until the running programs keep $1 copies (one is written about a
# second after typing rests).
e2e_wait_copies() {
    local want="$1" i
    for i in $(seq 1 60); do
        [ "$(e2e_recovery_copies)" -eq "$want" ] && return 0
        sleep 0.1
    done
    e2e_fail "expected $want recovery copies, found $(e2e_recovery_copies)"
}

# Ends the program last started as a power cut or the out-of-memory killer would.
e2e_kill_hard() {
    kill -KILL "$E2E_PID"
    wait "$E2E_PID" 2>/dev/null || true
}

# True when a question titled "Quillon" stands beside the main window.
e2e_question_shows() {
    local w
    for w in $(xdotool search --onlyvisible --pid "$E2E_PID" --name '' 2>/dev/null); do
        [ "$w" != "$E2E_WIN" ] && [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Quillon ] && return 0
    done
    return 1
}

# Started while a copy waits, the program shows a question titled "Quillon"
# beside its main window, which has that title too until a document is in it:
# the main window is the larger one.
e2e_launch_offered() {
    e2e_launch "$@"
    local w size best="" most=0
    for w in $(xdotool search --all --onlyvisible --pid "$E2E_PID" --name '^Quillon' 2>/dev/null); do
        size="$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | awk -F= '/^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print w*h}')"
        [ "${size:-0}" -gt "$most" ] && { most="$size"; best="$w"; }
    done
    [ -n "$best" ] && E2E_WIN="$best"
    e2e_wait_question Quillon >/dev/null
}

e2e_expect_no_question() {
    sleep 1
    e2e_settle
    ! e2e_question_shows || e2e_fail "a question was asked"
}

case_text_typed_into_a_file_survives_a_killed_program() {
    e2e_program_folder "$(e2e_english_settings)"
    printf 'abc\r\n\x80def\r\n' >"$E2E_DIR/doc.txt"
    e2e_launch "$E2E_DIR/doc.txt"
    e2e_type "Hi "
    e2e_keys ctrl+End Return
    e2e_type "end"
    e2e_wait_copies 1
    e2e_kill_hard
    e2e_launch_offered
    e2e_keys Return
    e2e_wait_window "Quillon ($E2E_DIR/doc.txt)" >/dev/null
    # Nothing was written before the user saves.
    e2e_expect_file "$E2E_DIR/doc.txt" 'abc\r\n\x80def\r\n'
    e2e_keys Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys y
    e2e_wait_exit
    e2e_expect_file "$E2E_DIR/doc.txt" 'Hi abc\r\n\x80def\r\n\r\nend'
    [ "$(find "$E2E_STATE" -type f | wc -l)" -eq 0 ] || e2e_fail "the state folder is not empty"
}

case_text_of_a_new_document_survives_a_killed_program() {
    e2e_program_folder "$(e2e_english_settings)"
    e2e_launch
    e2e_type "new text"
    e2e_keys Return
    e2e_type "x"
    e2e_wait_copies 1
    e2e_kill_hard
    e2e_launch_offered
    e2e_keys Return
    e2e_wait_window "Quillon ($E2E_DIR/text1.txt)" >/dev/null
    e2e_keys Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys y
    e2e_wait_window 'Save' >/dev/null
    e2e_type "$E2E_DIR/kept.txt"
    e2e_keys Return
    e2e_wait_exit
    e2e_expect_file "$E2E_DIR/kept.txt" 'new text\r\nx'
}

case_a_copy_refused_at_start_is_not_offered_again() {
    e2e_program_folder "$(e2e_english_settings)"
    printf 'abc' >"$E2E_DIR/doc.txt"
    e2e_launch "$E2E_DIR/doc.txt"
    e2e_type "zz"
    e2e_wait_copies 1
    e2e_kill_hard
    e2e_launch_offered "$E2E_DIR/doc.txt"
    e2e_keys Escape
    # After No the command line's file opens as it is.
    e2e_wait_window "Quillon ($E2E_DIR/doc.txt)" >/dev/null
    e2e_wait_copies 0
    e2e_keys Escape
    e2e_wait_exit
    e2e_launch
    e2e_expect_no_question
    e2e_expect_file "$E2E_DIR/doc.txt" 'abc'
}

case_of_two_programs_only_the_killed_ones_copy_is_offered() {
    e2e_program_folder "$(e2e_english_settings)"
    printf 'first' >"$E2E_DIR/a.txt"
    printf 'second' >"$E2E_DIR/b.txt"
    e2e_launch "$E2E_DIR/a.txt"
    local a_pid="$E2E_PID"
    e2e_type "A "
    e2e_wait_copies 1
    e2e_launch "$E2E_DIR/b.txt"
    local b_pid="$E2E_PID" b_win="$E2E_WIN"
    e2e_type "B "
    e2e_wait_copies 2
    E2E_PID="$a_pid"
    e2e_kill_hard
    e2e_launch_offered
    e2e_keys Return
    e2e_wait_window "Quillon ($E2E_DIR/a.txt)" >/dev/null
    e2e_expect_no_question
    e2e_keys Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys y
    e2e_wait_exit
    e2e_expect_file "$E2E_DIR/a.txt" 'A first'
    # The running one kept its copy throughout; its normal end takes it away.
    e2e_wait_copies 1
    E2E_PID="$b_pid" E2E_WIN="$b_win"
    xdotool windowfocus --sync "$E2E_WIN"
    e2e_keys Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys n
    e2e_wait_exit
    e2e_expect_file "$E2E_DIR/b.txt" 'second'
    [ "$(find "$E2E_STATE" -type f | wc -l)" -eq 0 ] || e2e_fail "the state folder is not empty"
}

case_a_save_removes_the_copy_at_once() {
    e2e_program_folder "$(e2e_english_settings)"
    printf 'abc' >"$E2E_DIR/doc.txt"
    e2e_launch "$E2E_DIR/doc.txt"
    e2e_type "zz"
    e2e_wait_copies 1
    e2e_keys alt+f s
    e2e_wait_window 'Save' >/dev/null
    e2e_type "$E2E_DIR/saved.txt"
    e2e_keys Return
    e2e_wait_window "Quillon ($E2E_DIR/saved.txt)" >/dev/null
    e2e_wait_copies 0
    e2e_expect_file "$E2E_DIR/saved.txt" 'zzabc'
    e2e_kill_hard
    e2e_launch
    e2e_expect_no_question
}

# strace attached to the running program and its threads, logging to $1 with
# the options that follow (-y: a file descriptor shows its path). Returns once
# the program names strace as its tracer.
e2e_strace_attach() {
    local log="$1" i
    shift
    command -v strace >/dev/null || e2e_fail "strace is not installed"
    strace -f -qq -y -o "$log" "$@" -p "$E2E_PID" 2>"$log.err" &
    E2E_STRACE=$!
    for i in $(seq 1 100); do
        [ "$(awk '/^TracerPid:/ {print $2}' "/proc/$E2E_PID/status" 2>/dev/null)" = "$E2E_STRACE" ] && return 0
        sleep 0.1
    done
    cat "$log.err" >&2
    e2e_fail "strace did not attach"
}

# Ends the strace this case started, by its process id.
e2e_strace_stop() {
    kill "$E2E_STRACE" 2>/dev/null || true
    wait "$E2E_STRACE" 2>/dev/null || true
}

# The line number of the first call of $3 after line $2 of the trace $1 whose
# line holds the text $4.
e2e_trace_step() {
    grep -n -F -- "$4" "$1" | grep -F -- " $3(" | awk -F: -v after="$2" '$1 > after {print $1; exit}'
}

# A document with typed text whose recovery copy is written, so that what
# strace sees next is the save.
e2e_typed_document() {
    # LeakSanitizer cannot look for leaks in a traced process: it would fail
    # the program's end (a sanitizer build; the cases run in a subshell each).
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    e2e_program_folder "$(e2e_english_settings)"
    printf 'abc\r\n\xe4\x80\r\n' >"$E2E_DIR/doc.txt"
    [ -z "${1:-}" ] || ln "$E2E_DIR/doc.txt" "$E2E_DIR/$1"
    e2e_launch "$E2E_DIR/doc.txt"
    e2e_type "Hi "
    e2e_wait_copies 1
}

case_a_save_writes_and_syncs_aside_then_renames_and_syncs_the_folder() {
    e2e_typed_document
    local log="$E2E_DIR/trace.log" d="$E2E_DIR" w s r f
    e2e_strace_attach "$log" -e trace=openat,write,fsync,fdatasync,rename,renameat,renameat2,close
    e2e_keys Escape
    e2e_wait_question Quillon >/dev/null
    e2e_keys y
    e2e_wait_exit
    e2e_strace_stop
    e2e_expect_file "$d/doc.txt" 'Hi abc\r\n\xe4\x80\r\n'
    w="$(e2e_trace_step "$log" 0 write "<$d/.doc.txt.quillon-")"
    s="$(e2e_trace_step "$log" "${w:-0}" fsync "<$d/.doc.txt.quillon-")"
    r="$(e2e_trace_step "$log" "${s:-0}" rename "\"$d/.doc.txt.quillon-")"
    f="$(e2e_trace_step "$log" "${r:-0}" fsync "<$d>)")"
    if [ -z "$w" ] || [ -z "$s" ] || [ -z "$r" ] || [ -z "$f" ]; then
        grep -F -- "$d" "$log" >&2
        e2e_fail "not write, sync, rename, sync of the folder (lines: ${w:-?} ${s:-?} ${r:-?} ${f:-?})"
    fi
    sed -n "${r}p;${f}p" "$log" | grep -c ' = 0$' | grep -qx 2 || e2e_fail "the rename or the folder's sync failed"
    sed -n "${r}p" "$log" | grep -q -F "\"$d/doc.txt\")" || e2e_fail "the rename did not end on doc.txt"
    ! grep -F -- "<$d/doc.txt>" "$log" | grep -q -F " write(" || e2e_fail "the old file was written into"
}

# With a fault the system call gives, the save fails: the program says so and
# stays, and the file keeps every byte. $1: a second name for the file (a
# hard link makes the save rewrite it in place); the rest: strace's options,
# where @DIR@ stands for the case's folder.
e2e_save_under_fault() {
    local twin="$1" options=() o
    shift
    e2e_typed_document "$twin"
    for o in "$@"; do options+=("${o//@DIR@/$E2E_DIR}"); done
    e2e_strace_attach "$E2E_DIR/trace.log" "${options[@]}"
    e2e_keys Escape
    e2e_answer Quillon y
    e2e_wait_question Quillon >/dev/null # the failure, told
    kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended after a failed save"
    e2e_expect_file "$E2E_DIR/doc.txt" 'abc\r\n\xe4\x80\r\n'
    [ -z "$twin" ] || e2e_expect_file "$E2E_DIR/$twin" 'abc\r\n\xe4\x80\r\n'
    [ "$(find "$E2E_DIR" -maxdepth 1 -name '.doc.txt.quillon-*' | wc -l)" -eq 0 ] || e2e_fail "a temporary file stayed"
    [ "$(find "$E2E_STATE" -name '*.backup' | wc -l)" -eq 0 ] || e2e_fail "a backup stayed though the file holds its old bytes"
    grep -q -F '(INJECTED)' "$E2E_DIR/trace.log" || e2e_fail "strace injected no fault"
    e2e_end_started
    e2e_strace_stop
}

case_a_save_whose_sync_fails_keeps_the_old_file() {
    # The first sync after the recovery copy is the save's.
    e2e_save_under_fault "" -e trace=fsync -e inject=fsync:error=EIO:when=1
}

case_a_save_whose_rename_crosses_a_device_keeps_the_old_file() {
    # strace's path filter does not see a rename's target: the first rename
    # after the recovery copy is the save's.
    e2e_save_under_fault "" -e trace=rename,renameat,renameat2 -e inject=rename,renameat,renameat2:error=EXDEV:when=1
}

case_a_save_in_place_on_a_full_disk_keeps_the_old_file() {
    # Through a second hard link the file is rewritten in place; its first
    # write fails, the old bytes go back.
    e2e_save_under_fault twin.txt -P @DIR@/doc.txt -e trace=write -e inject=write:error=ENOSPC:when=1
}

# Save has a toolbar button and no key: a click on it, 1200 twips from the
# left of the bar under the menu (40 pixels wide at Xvfb's 96 dpi). The
# pointer leaves the window after the click, so no tip stands over it.
e2e_click_save() {
    xdotool mousemove --sync --window "$E2E_WIN" 100 40 click 1
    xdotool mousemove --sync 1279 1023
}

# Another program appends a line while the text has changes of its own: Save
# asks before overwriting. Return takes the default, Cancel, and nothing is
# written; No saves under a new name and leaves the other program's file alone.
case_a_file_changed_on_disk_is_not_overwritten_unasked() {
    e2e_can_watch || { echo "xev or xprop (x11-utils) is not installed: case passed over"; return 0; }
    e2e_program_folder "$(e2e_english_settings)"
    printf 'abc\r\n' >"$E2E_DIR/doc.txt"
    e2e_launch "$E2E_DIR/doc.txt"
    local box
    e2e_type "Hi "
    printf 'appended\r\n' >>"$E2E_DIR/doc.txt"
    e2e_click_save
    box="$(e2e_wait_question Quillon)"
    e2e_answer_question "$box" Return
    e2e_expect_file "$E2E_DIR/doc.txt" 'abc\r\nappended\r\n'
    # Back to the main window, as after a look at the other program.
    xdotool windowfocus --sync "$E2E_WIN"
    e2e_click_save
    box="$(e2e_wait_question Quillon)"
    e2e_answer_question "$box" n
    e2e_wait_window '^Save File$' >/dev/null
    e2e_keys ctrl+a
    e2e_type "$E2E_DIR/mine.txt"
    e2e_keys Return
    e2e_wait_window "Quillon ($E2E_DIR/mine.txt)" >/dev/null
    e2e_expect_file "$E2E_DIR/mine.txt" 'Hi abc\r\n'
    e2e_expect_file "$E2E_DIR/doc.txt" 'abc\r\nappended\r\n'
    # Saved: Escape ends the program without a question.
    e2e_keys Escape
    e2e_wait_exit
    e2e_expect_file "$E2E_DIR/doc.txt" 'abc\r\nappended\r\n'
}

# The program as a native client of a Wayland compositor of the case's own.
# A headless weston has no keyboard to end the program with, so weston runs
# as a window of the case's X server and passes xdotool's keys on.
# Waits until the program's last word on the keyboard in its Wayland log is
# an enter, giving it the keyboard again each second it is not.
e2e_wayland_keyboard() {
    local log="$1" compositor="$2" i last
    for i in $(seq 1 50); do
        last="$(grep -o 'wl_keyboard@[0-9]*\.\(enter\|leave\)(' "$log" | tail -n1)"
        case "$last" in *enter\() return 0 ;; esac
        if [ $((i % 10)) -eq 0 ]; then
            # The focus given again to a window that holds it changes
            # nothing; a click on the program's window makes weston give it
            # the keyboard (it lands in the text, which it leaves as it was).
            xdotool windowfocus --sync "$compositor" mousemove --window "$compositor" 200 200 click 1
        fi
        sleep 0.1
    done
    return 1
}

# Weston as a window of the case's display, its socket in a runtime folder
# of the case's own; E2E_COMPOSITOR is weston's X window. Exports
# XDG_RUNTIME_DIR and WAYLAND_DISPLAY. Usage: e2e_start_weston WIDTH HEIGHT
e2e_start_weston() {
    export XDG_RUNTIME_DIR="$E2E_DIR/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    weston --no-config --backend=x11-backend.so --use-pixman --width="$1" --height="$2" --idle-time=0 \
        --socket=wayland-e2e >"$E2E_DIR/weston.log" 2>&1 &
    e2e_record $! weston || e2e_fail "weston ended: $(cat "$E2E_DIR/weston.log")"
    local i
    E2E_COMPOSITOR=""
    for i in $(seq 1 100); do
        E2E_COMPOSITOR="$(xdotool search --class '^Weston Compositor$' 2>/dev/null | head -n1)" || true
        [ -S "$XDG_RUNTIME_DIR/wayland-e2e" ] && [ -n "$E2E_COMPOSITOR" ] && break
        sleep 0.1
    done
    [ -n "$E2E_COMPOSITOR" ] || e2e_fail "weston did not start: $(cat "$E2E_DIR/weston.log")"
    export WAYLAND_DISPLAY=wayland-e2e
    # The Wayland client libraries keep their allocations to the end, which
    # LeakSanitizer would report against the program in a sanitizer build;
    # the cases under X look for the program's own leaks.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# Starts the program as a Wayland client with the given arguments, every
# request and event of its connection in its log, and waits for its window
# titled $1. Usage: e2e_start_on_wayland TITLE [ARGUMENT ...]
e2e_start_on_wayland() {
    local title="$1" i
    shift
    QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 e2e_start "$@"
    for i in $(seq 1 100); do
        grep -qF "set_title(\"$title\")" "$E2E_DIR/out.log" && break
        sleep 0.1
    done
    grep -qF "set_title(\"$title\")" "$E2E_DIR/out.log" ||
        e2e_fail "no window titled $title: $(grep -v '^\[' "$E2E_DIR/out.log" | head)"
    # The new window has weston's keyboard focus; weston gets the keys from X.
    xdotool windowfocus --sync "$E2E_COMPOSITOR"
    e2e_wayland_keyboard "$E2E_DIR/out.log" "$E2E_COMPOSITOR" || e2e_fail "the window never had the keyboard"
}

# Ends the Wayland program with Escape, which asks nothing while the text is
# unchanged, and checks that it ended well and said nothing.
e2e_end_on_wayland() {
    local i j log="$E2E_DIR/out.log"
    # Giving weston's X window the focus may send the program a leave after
    # its enter, and a key is lost while Qt is still taking the focus in
    # (slower in the sanitizer build): Escape again while the program runs,
    # the keyboard given back first.
    for i in 1 2 3 4 5; do
        e2e_wayland_keyboard "$log" "$E2E_COMPOSITOR" || true
        xdotool key --clearmodifiers Escape
        for j in $(seq 1 30); do
            kill -0 "$E2E_PID" 2>/dev/null || break 2
            sleep 0.1
        done
    done
    e2e_wait_exit
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "the program ended with status $E2E_STATUS"
    # The protocol's lines begin with a time in brackets; anything else is a warning.
    ! grep -v '^\[ *[0-9]*\.[0-9]*\] ' "$log" | grep -q . || e2e_fail "warnings: $(grep -v '^\[' "$log" | head)"
}

case_under_wayland_the_program_runs_natively_and_keeps_its_place() {
    command -v weston >/dev/null || { echo "weston is not installed: case passed over"; return 0; }
    local placement=$'Height = 5685\nWidth = 9600\nTop = 1200\nLeft = 2400'
    e2e_program_folder "$(e2e_english_settings)"$'\n[Screen Position]\n'"$placement"
    printf 'one\r\ntwo\r\n' >"$E2E_DIR/doc.txt"
    e2e_start_weston 1024 768
    e2e_start_on_wayland "Quillon ($E2E_DIR/doc.txt)" "$E2E_DIR/doc.txt"
    grep -qF 'set_app_id("org.quillon.Quillon")' "$E2E_DIR/out.log" || e2e_fail "the window has not the application's id"
    e2e_end_on_wayland
    local line
    while read -r line; do
        e2e_expect_setting "$line"
    done <<<"$placement"
}

# Waits until the line $2 shows in the log $1 after its first $3 lines.
e2e_log_shows() {
    local i
    for i in $(seq 1 100); do
        tail -n +"$(($3 + 1))" "$1" | grep -qF -- "$2" && return 0
        sleep 0.1
    done
    return 1
}

# F8 and F7 under native Wayland, the clipboard seen from outside by
# wl-clipboard: another client's text comes into the empty editor, and what
# the program gives back is its own (the line end a document's CR LF, the
# check mark, which cp1252 lacks, a question mark). wl-copy and wl-paste each
# take the keyboard for a moment; the program gets it back by a click.
case_under_wayland_f8_takes_the_clipboard_and_f7_gives_it_back() {
    command -v weston >/dev/null && command -v wl-copy >/dev/null ||
        { echo "weston or wl-clipboard is not installed: case passed over"; return 0; }
    e2e_program_folder "$(e2e_english_settings)"
    # An output smaller than the window: weston puts the window at its top
    # left corner, not at a place of chance, so the click lands in it.
    e2e_start_weston 600 400
    e2e_start_on_wayland "Quillon"
    local log="$E2E_DIR/out.log" seen
    WAYLAND_DEBUG=1 wl-copy --foreground -- $'from\nwayland \u2713 \u20ac' >"$E2E_DIR/copy.log" 2>&1 &
    e2e_record $! wl-copy || e2e_fail "wl-copy ended: $(grep -v '^\[' "$E2E_DIR/copy.log")"
    e2e_log_shows "$E2E_DIR/copy.log" "set_selection(" 0 || e2e_fail "wl-copy set no selection"
    # Given the keyboard again, the program learns of the new selection.
    seen="$(wc -l <"$log")"
    e2e_wayland_keyboard "$log" "$E2E_COMPOSITOR" || e2e_fail "the window did not get the keyboard back"
    e2e_log_shows "$log" ".selection(wl_data_offer@" "$seen" || e2e_fail "the program saw no selection"
    seen="$(wc -l <"$log")"
    xdotool key --clearmodifiers F8
    e2e_log_shows "$log" ".receive(\"text/plain" "$seen" || e2e_fail "F8 did not read the clipboard"
    seen="$(wc -l <"$log")"
    xdotool key --clearmodifiers F7
    e2e_log_shows "$log" ".set_selection(wl_data_source@" "$seen" || e2e_fail "F7 set no selection"
    wl-paste --no-newline >"$E2E_DIR/clip.out" || e2e_fail "wl-paste read nothing"
    e2e_expect_file "$E2E_DIR/clip.out" 'from\r\nwayland ? \xe2\x82\xac'
    # The text is unchanged: Escape ends the program without a question.
    e2e_end_on_wayland
    [ ! -e "$E2E_DIR/text1.txt" ] || e2e_fail "the scratch file was left behind"
}

# A session bus of the case's own (no service is started on demand there)
# and, on it, the accessibility bus launcher, as a desktop session has them.
# The launcher starts the accessibility bus, which starts the registry when
# the program first asks for it (e2e_record_accessibility_registry).
# Exports DBUS_SESSION_BUS_ADDRESS, so the program and the reader use them.
e2e_start_accessibility_bus() {
    E2E_BUS="$E2E_DIR/bus"
    mkdir -m 700 "$E2E_BUS"
    cat >"$E2E_BUS/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$E2E_BUS/session</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-daemon --nofork --config-file="$E2E_BUS/session.conf" >"$E2E_BUS/session.out" 2>&1 &
    e2e_record $! dbus-daemon || e2e_fail "the session bus ended: $(cat "$E2E_BUS/session.out")"
    local i
    for i in $(seq 1 100); do
        [ -S "$E2E_BUS/session" ] && break
        sleep 0.1
    done
    [ -S "$E2E_BUS/session" ] || e2e_fail "the session bus did not start"
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_BUS/session"
    # The launcher keeps the accessibility bus's socket in the runtime folder.
    XDG_RUNTIME_DIR="$E2E_BUS" /usr/libexec/at-spi-bus-launcher >"$E2E_BUS/launcher.out" 2>&1 &
    E2E_LAUNCHER=$!
    e2e_record "$E2E_LAUNCHER" at-spi-bus-laun || e2e_fail "the launcher ended: $(cat "$E2E_BUS/launcher.out")"
    for i in $(seq 1 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' && return 0
        sleep 0.1
    done
    e2e_fail "the launcher did not take its name: $(cat "$E2E_BUS/launcher.out")"
}

# Records what the launcher started on the program's first question: the
# accessibility bus (the launcher's child) and the registry on that bus.
e2e_record_accessibility_registry() {
    local address bus registry="" i
    address="$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress)"
    address="$(echo $address)"
    for bus in $(cat /proc/"$E2E_LAUNCHER"/task/*/children 2>/dev/null); do
        e2e_record "$bus" dbus-daemon || true
    done
    for i in $(seq 1 100); do
        registry="$(dbus-send --bus="$address" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.atspi.Registry 2>/dev/null |
            awk '{print $2}')" || true
        [ -n "$registry" ] && break
        sleep 0.1
    done
    [ -n "$registry" ] || e2e_fail "no accessibility registry on $address"
    e2e_record "$registry" at-spi2-registr || true
}

# What a screen reader finds: the main window, its menus, the Find and the
# Replace panel, a question, the sort box and the print view in English, then
# in German after the switch from the Options menu (tests/e2e/screen_reader.py).
case_a_screen_reader_finds_every_form_named_in_english_and_in_german() {
    [ -x /usr/libexec/at-spi-bus-launcher ] && /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
        { echo "at-spi2-core or python3-pyatspi is not installed: case passed over"; return 0; }
    e2e_program_folder "$(e2e_english_settings)"
    printf 'one\r\ntwo\r\n' >"$E2E_DIR/doc.txt"
    e2e_start_accessibility_bus
    # Qt's bridge speaks to the accessibility bus whether or not a screen
    # reader announced itself.
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 e2e_launch "$E2E_DIR/doc.txt"
    e2e_record_accessibility_registry
    /usr/bin/python3 "$here/screen_reader.py" "$E2E_PID" || e2e_fail "the screen reader's view is wrong"
    e2e_wait_exit
    [ "$E2E_STATUS" -eq 0 ] || e2e_fail "the program ended with status $E2E_STATUS"
}
