#!/usr/bin/env bash
# Installs the build into a temporary prefix (no rebuild) and checks what a desktop gets: the
# file list, the menu entry, the book type, the icons and the man pages; that the installed
# vexbook finds its dictionary; then, in a real window, that the installed program opens a
# book named on its command line from a per-user folder, and that a second start hands its
# book (as a file:// URL) to the running program. Run it under withwm.sh.
# Usage: installed.sh BUILD_DIR SCREENSHOT
set -euo pipefail
build="$1"
shot="$2"
work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    chmod -R u+w "$work"
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

# ---- the files
share="$prefix/share"
for f in bin/vexillograndiana bin/vexbook share/applications/vexillograndiana.desktop \
    share/mime/packages/vexillograndiana.xml share/icons/hicolor/scalable/apps/vexillograndiana.svg \
    share/man/man1/vexbook.1 share/man/man6/vexillograndiana.6 \
    share/vexillograndiana/dictiona.ry share/vexillograndiana/sample.pbk \
    share/vexillograndiana/help/index.html; do
    [ -s "$prefix/$f" ] || fail "$f is not installed"
done
for w in WELCOME THANKYOU PUZZLEDN BUILDDON LOWBEEP; do
    [ -s "$share/vexillograndiana/$w.WAV" ] || fail "$w.WAV is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
    png="$share/icons/hicolor/${size}x${size}/apps/vexillograndiana.png"
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "icon $png"
done
# Nothing of a run (profile, lock) and no test program is installed.
extra="$(cd "$prefix" && find . -type f | grep -v -E '^\./(bin/(vexillograndiana|vexbook)$|lib(/[^/]+)?/vexillograndiana/vexbook-print\.so$|share/(applications|mime/packages|icons/hicolor|man/man[16]|vexillograndiana)/)' || true)"
[ -z "$extra" ] || fail "unexpected files installed: $extra"

# ---- the menu entry and the book type
desktop="$share/applications/vexillograndiana.desktop"
desktop-file-validate "$desktop"
grep -qx 'Exec=vexillograndiana %f' "$desktop" || fail "the entry does not pass a book"
grep -qx 'Icon=vexillograndiana' "$desktop" || fail "the entry does not name the icon"
type="$(xmllint --xpath 'string(//*[local-name()="mime-type"]/@type)' "$share/mime/packages/vexillograndiana.xml")"
grep -qx "MimeType=$type;" "$desktop" || fail "the entry does not open $type"
mkdir -p "$work/mime/packages"
cp "$share/mime/packages/vexillograndiana.xml" "$work/mime/packages/"
update-mime-database "$work/mime" 2>"$work/mime.err" || { cat "$work/mime.err"; fail "update-mime-database"; }
if grep -q -i -E 'error|warning|invalid|unknown' "$work/mime.err"; then cat "$work/mime.err"; fail "MIME XML"; fi
grep -qx "50:$type:\*.pbk" "$work/mime/globs2" || fail "*.pbk is not $type"
# The magic is the start of every book the programs write.
magic="$(xmllint --xpath 'string(//*[local-name()="match"]/@value)' "$share/mime/packages/vexillograndiana.xml")"
[ "$(head -c ${#magic} "$share/vexillograndiana/sample.pbk")" = "$magic" ] || fail "magic '$magic'"
grep -a -q -F "$magic" "$work/mime/magic" || fail "the magic did not reach the database"
for page in "$share/man/man1/vexbook.1" "$share/man/man6/vexillograndiana.6"; do
    warnings="$(groff -man -ww -z "$page" 2>&1)"
    [ -z "$warnings" ] || fail "$page: $warnings"
done

# ---- the installed vexbook finds the installed dictionary
books="$work/books"
mkdir -p "$books"
a="$books/a.pbk"
b="$books/b b.pbk"
"$prefix/bin/vexbook" generate "$a" --count 3 --seed 1 >/dev/null
"$prefix/bin/vexbook" generate "$b" --count 2 --seed 2 >/dev/null
# ...and print's module, which it loads from the installation.
"$prefix/bin/vexbook" print "$a" "$work/a.pdf" || fail "the installed vexbook cannot print"
[ "$(head -c 5 "$work/a.pdf")" = "%PDF-" ] || fail "the installed vexbook printed no PDF"

# ---- the installed program in a real window
export HOME="$work/home"
export XDG_DATA_HOME="$HOME/.local/share"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
# The program directory is read-only, as it is for a user of an installed copy.
chmod -R a-w "$prefix"

# Waits for a window whose name matches, and makes it the active one.
window() {
    local id="" deadline=$((SECONDS + 40))
    # A search can fail outright when a window vanishes while it walks the tree: ask again.
    while [ -z "$id" ]; do
        [ $SECONDS -lt $deadline ] || fail "no window \"$1\""
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)" || true
        [ -n "$id" ] || sleep 0.2
    done
    xdotool windowactivate --sync "$id" 2>/dev/null || true
    sleep 0.5
}
"$prefix/bin/vexillograndiana" "$a" 2>"$work/first.err" &
pids+=($!)
first=$!
window '^Choose a Puzzle \(3 puzzles\)'
user="$XDG_DATA_HOME/vexillograndiana"
for f in kv20.ini dictiona.ry sample.pbk WELCOME.WAV help/index.html; do
    [ -s "$user/$f" ] || fail "the per-user folder has no $f"
done
xdotool key Return # the first puzzle
window '^Puzzle Stats'
xdotool key Return

# A second start with a book ends at once and the running program takes the book: it asks
# before it unloads the book it has, then lists the new one.
url="file://$(echo "$b" | sed 's/ /%20/g')"
timeout 20 "$prefix/bin/vexillograndiana" "$url" 2>"$work/second.err" ||
    fail "the second start did not end by itself ($?)"
window '^Open Puzzle Book'
xdotool key y
window '^Choose a Puzzle \(2 puzzles\)'
mkdir -p "$(dirname "$shot")"
import -window root "$shot"
kill -0 "$first" || fail "the running program ended"
[ "$(pgrep -c -f "$prefix/bin/vexillograndiana")" = 1 ] || fail "a second instance runs"
xdotool key Escape
kill -TERM "$first"
wait "$first" || fail "the program did not end cleanly"
pids=()
grep -q '^Form State=' "$user/kv20.ini" || fail "the window state was not saved"
echo "screenshot: $shot"
