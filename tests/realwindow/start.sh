#!/usr/bin/env bash
# Starts the program in a real X window (run it under withwm.sh), takes a screenshot, asks it to end as a
# desktop session would, and checks that it ended cleanly and saved its window state.
# Usage: start.sh PROGRAM_DIR SCREENSHOT
set -euo pipefail
bin="$1"
shot="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$bin/dictiona.ry" "$bin/sample.pbk" "$work/"
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$(dirname "$shot")"
bash -c '
    "$0/vexillograndiana" --appdir "$1" 2>"$1/stderr" &
    pid=$!
    sleep 4
    import -window root "$2"
    kill -TERM $pid
    wait $pid
' "$bin" "$work" "$shot"
grep -q '^Form State=' "$work/kv20.ini"
grep -q '^Form Left=' "$work/kv20.ini"
test -s "$shot"
echo "screenshot: $shot"
