#!/usr/bin/env bash
# Installs the build into a temporary prefix (no rebuild) and checks what a desktop gets: the
# file list, the menu entry, the book type, the AppStream metadata, the icons and the man
# pages; that the installed vexbook finds its dictionary; then, in a real window, that the
# installed program opens a book named on its command line with the user's files in the
# user's folders, that a second start hands its book (as a file:// URL) to the running
# program, and that a changed help page of the installation reaches the user on the next
# start while their settings stay. Run it under withwm.sh.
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
metainfo=share/metainfo/org.vexillograndiana.vexillograndiana.metainfo.xml
for f in games/vexillograndiana games/vexbook share/applications/vexillograndiana.desktop \
    share/mime/packages/vexillograndiana.xml share/icons/hicolor/scalable/apps/vexillograndiana.svg \
    share/man/man1/vexbook.1.gz share/man/man6/vexillograndiana.6.gz $metainfo \
    share/doc/vexillograndiana/copyright share/doc/vexillograndiana/changelog.gz \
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
extra="$(cd "$prefix" && find . -type f | grep -v -E '^\./(games/(vexillograndiana|vexbook)$|lib(/[^/]+)?/games/vexillograndiana/vexbook-print\.so$|share/(applications|mime/packages|metainfo|icons/hicolor|man/man[16]|doc/vexillograndiana|lintian/overrides|vexillograndiana)/)' || true)"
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
for page in "$share/man/man1/vexbook.1.gz" "$share/man/man6/vexillograndiana.6.gz"; do
    warnings="$(zcat "$page" | groff -man -ww -z 2>&1)"
    [ -z "$warnings" ] || fail "$page: $warnings"
done

# ---- the AppStream metadata names the menu entry, the book type and a screenshot that the
# source holds
appstreamcli validate --no-net "$prefix/$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "appstreamcli validate"; }
xpath() { xmllint --xpath "$1" "$prefix/$metainfo"; }
[ "$(xpath 'string(//launchable[@type="desktop-id"])')" = vexillograndiana.desktop ] ||
    fail "the metadata does not name the menu entry"
[ "$(xpath 'string(//provides/mediatype)')" = "$type" ] || fail "the metadata does not name $type"
shot_url="$(xpath 'string(//screenshot[@type="default"]/image)')"
source="$(cd "$(dirname "$0")/../.." && pwd)"
[ "$(identify -format %m "$source/data/screenshots/$(basename "$shot_url")")" = PNG ] ||
    fail "the screenshot $shot_url is not in data/screenshots"

# ---- the installed vexbook finds the installed dictionary
books="$work/books"
mkdir -p "$books"
a="$books/a.pbk"
b="$books/b b.pbk"
"$prefix/games/vexbook" generate "$a" --count 3 --seed 1 >/dev/null
"$prefix/games/vexbook" generate "$b" --count 2 --seed 2 >/dev/null
# ...and print's module, which it loads from the installation.
"$prefix/games/vexbook" print "$a" "$work/a.pdf" || fail "the installed vexbook cannot print"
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
program="$prefix/games/vexillograndiana"
"$program" "$a" 2>"$work/first.err" &
pids+=($!)
first=$!
window '^Choose a Puzzle \(3 puzzles\)'
# The user's folders hold what is theirs: the settings, and a copy of the sample book to save
# progress into. The dictionary, sounds and help are read from the installation.
user="$XDG_DATA_HOME/vexillograndiana"
config="$XDG_CONFIG_HOME/vexillograndiana"
[ -s "$config/kv20.ini" ] || fail "no kv20.ini in $config"
[ -s "$user/sample.pbk" ] || fail "the user has no copy of the sample book"
left="$(cd "$user" && ls -A | grep -v -x -E 'sample\.pbk|vexillograndiana\.lock' || true)"
[ -z "$left" ] || fail "the data folder holds more than the user's files: $left"
grep -qx "WAVPath=$share/vexillograndiana" "$config/kv20.ini" || fail "sounds are not the installed ones"
grep -qx "PBKPath=$user" "$config/kv20.ini" || fail "books are not kept in $user"
xdotool key Return # the first puzzle
window '^Puzzle Stats'
xdotool key Return

# A second start with a book ends at once and the running program takes the book: it asks
# before it unloads the book it has, then lists the new one.
url="file://$(echo "$b" | sed 's/ /%20/g')"
timeout 20 "$program" "$url" 2>"$work/second.err" ||
    fail "the second start did not end by itself ($?)"
window '^Open Puzzle Book'
xdotool key y
window '^Choose a Puzzle \(2 puzzles\)'
mkdir -p "$(dirname "$shot")"
import -window root "$shot"
kill -0 "$first" || fail "the running program ended"
[ "$(pgrep -c -f "$program")" = 1 ] || fail "a second instance runs"
xdotool key Escape
kill -TERM "$first"
wait "$first" || fail "the program did not end cleanly"
pids=()
grep -q '^Form State=' "$config/kv20.ini" || fail "the window state was not saved"

# ---- an upgrade changes a help page: the user sees the new page at the next start, and
# their settings stay as they were
sed -i 's/^Timer Amount=.*/Timer Amount=45/' "$config/kv20.ini"
cp "$config/kv20.ini" "$work/settings.before"
chmod u+w "$share/vexillograndiana/help" "$share/vexillograndiana/help/index.html"
sed -i 's|<title>.*</title>|<title>Contents of the New Version</title>|' \
    "$share/vexillograndiana/help/index.html"
chmod a-w "$share/vexillograndiana/help" "$share/vexillograndiana/help/index.html"
"$program" 2>"$work/third.err" &
pids+=($!)
third=$!
window '^Vexillograndiana! v2.01$'
xdotool key F1
window 'Contents of the New Version'
import -window root "$(dirname "$shot")/installed-help.png"
kill -TERM "$third"
wait "$third" || fail "the program did not end cleanly after the help"
pids=()
grep -qx 'Timer Amount=45' "$config/kv20.ini" || fail "a setting was lost: $(cat "$config/kv20.ini")"
diff <(grep -v '^Form ' "$work/settings.before") <(grep -v '^Form ' "$config/kv20.ini") ||
    fail "settings changed on the second start"
echo "screenshot: $shot"
