#!/usr/bin/env bash
# Ends the program the ways a user's desktop does (run it under withwm.sh), each with a timed
# puzzle open and its clock on view:
#   exit      File > Exit: the program ends and the clock is still wanted at the next start;
#   term      SIGTERM after a word was shown (closing would ask the save question): the program
#             ends at once, without the question, and the book is as it was;
#   dialog    SIGTERM while the timer dialog is up, a word shown: the same;
#   question  SIGTERM while the save question is up: the same;
#   startup   SIGTERM while the start-up's puzzle chooser is up: the program ends as Exit does.
# Usage: ending.sh PROGRAM_DIR SCREENSHOT_DIR
set -euo pipefail
bin="$1"
shots="$2"
root="$(mktemp -d)"
pid=""
trap 'if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi; rm -rf "$root"' EXIT
mkdir -p "$shots"

fail() {
    echo "FAIL ($scenario): $*" >&2
    if [ -n "${work:-}" ] && [ -s "$work/stderr" ]; then
        echo "--- the program said:" >&2
        cat "$work/stderr" >&2
    fi
    import -window root "$shots/ending-$scenario-failed.png" 2>/dev/null || true
    exit 1
}

# The first visible window whose name matches the pattern, waiting up to 15 s for it.
window() {
    local id
    for _ in $(seq 1 150); do
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits up to `seconds` for the program to end; fails when it is still running.
ended_within() {
    local seconds="$1"
    for _ in $(seq 1 $((seconds * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" || fail "the program ended with status $?"
            pid=""
            return 0
        fi
        sleep 0.1
    done
    fail "the program was still running ${seconds} s later"
}

# A fresh program directory and the program started on the sample book, its puzzle chooser up.
launch() {
    scenario="$1"
    work="$root/$scenario"
    mkdir -p "$work/run"
    chmod 700 "$work/run"
    cp "$bin/dictiona.ry" "$bin/sample.pbk" "$work/"
    cp "$work/sample.pbk" "$work/before.pbk"
    cat >"$work/kv20.ini" <<'EOF'
[Options]
Show Stats=False

[Sound]
On/Off=False

[Timer]
On/Off=True
Timer Amount=30
Timer Method=2
Clock View=True
EOF
    XDG_RUNTIME_DIR="$work/run" "$bin/vexillograndiana" --appdir "$work" "$work/sample.pbk" \
        2>"$work/stderr" &
    pid=$!
    chooser="$(window '^Choose a Puzzle')" || fail "the puzzle chooser did not come up"
}

# The same, the first puzzle chosen and its clock on view.
start() {
    launch "$1"
    xdotool windowactivate --sync "$chooser" key --clearmodifiers Return
    window '^Clock$' >/dev/null || fail "the clock did not come up"
    main="$(window '^Vexillograndiana! v')" || fail "no main window"
    xdotool windowactivate --sync "$main"
    sleep 0.5
}

book_unchanged() {
    cmp -s "$work/before.pbk" "$work/sample.pbk" || fail "the book was written"
}

# ---- File > Exit keeps the clock
start exit
xdotool key --clearmodifiers alt+f
sleep 0.5
import -window root "$shots/ending-exit-menu.png"
xdotool key --clearmodifiers x
ended_within 10
grep -qx 'Clock View=True' "$work/kv20.ini" ||
    fail "Exit switched the clock off: $(grep 'Clock View' "$work/kv20.ini")"
grep -q '^Form State=' "$work/kv20.ini" || fail "Exit did not save the window state"
book_unchanged

# ---- SIGTERM with a word shown: no save question, the book as it was
start term
xdotool key --clearmodifiers ctrl+w
sleep 0.5
import -window root "$shots/ending-term.png"
kill -TERM "$pid"
ended_within 10
book_unchanged
grep -q '^Form State=' "$work/kv20.ini" || fail "the window state was not saved"

# ---- SIGTERM while a dialog is up, after a word was shown: the program ends at once, the book
# as it was. Usage: term_during SCENARIO KEY WINDOW_TITLE_PATTERN
term_during() {
    start "$1"
    xdotool key --clearmodifiers ctrl+w
    sleep 0.3
    xdotool key --clearmodifiers "$2"
    window "$3" >/dev/null || fail "the dialog did not come up"
    import -window root "$shots/ending-$1.png"
    kill -TERM "$pid"
    ended_within 10
    book_unchanged
}
term_during dialog ctrl+t '^Set the Timer$'
term_during question ctrl+c '^Save Puzzle - '
grep -qx 'Clock View=True' "$work/kv20.ini" || fail "the clock was switched off"

# ---- SIGTERM while the start-up's chooser is up: the program ends and keeps its settings
launch startup
import -window root "$shots/ending-startup.png"
kill -TERM "$pid"
ended_within 10
book_unchanged
grep -q '^Form State=' "$work/kv20.ini" || fail "the window state was not saved"

echo "screenshots: $shots/ending-*.png"
