#!/usr/bin/env bash
# Runs a check on the accessibility bus (under withwm.sh): a session bus of its own with the
# accessibility bus on it, and the Python script, which starts the program with its
# accessibility on and reads and drives it as a screen reader would.
# Usage: atspi.sh SCRIPT PROGRAM_DIR SCREENSHOT_DIR
#   atspi_grid.py   the puzzle grid as a table, focus moves, announcements
#   atspi_menus.py  the program in German and in a language it has no translation for
set -euo pipefail
script="$1"
bin="$2"
shots="$3"
here="$(cd "$(dirname "$0")" && pwd)"
# The Debian interpreter: the bindings are installed for it, whatever python3 is on PATH.
# A missing tool is a failure, never a silent pass: scripts/setup.sh installs them all.
missing=()
command -v dbus-run-session >/dev/null 2>&1 || missing+=(dbus-run-session)
[ -x /usr/libexec/at-spi-bus-launcher ] || missing+=(at-spi2-core)
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || missing+=(python3-pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
    echo "atspi.sh: missing ${missing[*]}; run scripts/setup.sh to install them" >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"
mkdir -p "$shots"
cp "$bin/dictiona.ry" "$bin/sample.pbk" "$work/"
dbus-run-session -- /usr/bin/python3 "$here/$script" "$bin" "$work" "$shots"
