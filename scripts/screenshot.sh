#!/usr/bin/env bash
# Takes the screenshot the AppStream metadata shows, from the program in a real window under
# a window manager: the sample book's flag puzzle, two of its words shown by Show a Word.
# Usage: scripts/screenshot.sh [OUT.png]   (default: data/screenshots/vexillograndiana.png,
# from the build in build/ or $VX_BUILD_DIR)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-$root/data/screenshots/vexillograndiana.png}")"
if [ -z "${VX_IN_XVFB:-}" ]; then
    exec "$root/tests/realwindow/withwm.sh" "$0" "$out"
fi
bin="${VX_BUILD_DIR:-$root/build}/bin"
work="$(mktemp -d -t puzzles.XXXXXX)"
pid=""
cleanup() {
    [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp -r "$bin/dictiona.ry" "$bin/sample.pbk" "$bin/help" "$work/"
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A window of 960 x 600 pixels (in twips) at the top left, quiet, without the statistics.
cat >"$work/kv20.ini" <<'INI'
[Options]
Get Puzzle At Beg=False
Show Stats=False
[Sound]
On/Off=False
[Desktop]
Form State=0
Form Width=14400
Form Height=9000
Form Top=0
Form Left=0
INI

# Waits for a window whose name matches and prints its id.
window() {
    local id="" deadline=$((SECONDS + 30))
    while [ -z "$id" ]; do
        [ $SECONDS -lt $deadline ] || { echo "no window \"$1\"" >&2; exit 1; }
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)" || true
        [ -n "$id" ] || sleep 0.2
    done
    echo "$id"
}
"$bin/vexillograndiana" --appdir "$work" "$work/sample.pbk" 2>"$work/stderr" &
pid=$!
disown "$pid" # ended by the clean-up, without a note from the shell
chooser="$(window '^Choose a Puzzle')"
xdotool windowactivate --sync "$chooser" 2>/dev/null || true
xdotool key --delay 200 Down Down Return # the third puzzle, with a picture
main="$(window '^Vexillograndiana! v2.01')"
sleep 2 # the puzzle is a child of the main window, not a window of its own to wait for
xdotool key --delay 500 ctrl+w ctrl+w
sleep 2
# The main window with the window manager's frame around it (the child of the root window
# that holds it), cut from the screen: the clock is a window of its own above it.
screen="$(xwininfo -root | awk '/Window id:/ {print $4; exit}')"
frame="$main"
for _ in 1 2 3 4 5 6; do
    parent="$(xwininfo -children -id "$frame" | awk '/Parent window id:/ {print $4; exit}')"
    [ -n "$parent" ] && [ $((parent)) -ne $((screen)) ] || break
    frame="$parent"
done
geometry="$(xwininfo -id "$frame" | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width/ {w = $NF} /^ *Height/ {h = $NF}
    END {printf "%dx%d+%d+%d", w, h, x, y}')"
mkdir -p "$(dirname "$out")"
import -window root -crop "$geometry" +repage "$out"
# Closing would ask whether to keep the words shown; the folder goes anyway.
echo "screenshot: $out ($(identify -format '%wx%h' "$out"))"
