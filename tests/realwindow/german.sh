#!/usr/bin/env bash
# The program in German on a real desktop (run it under withwm.sh): started with a German
# locale, its menu bar read through the accessibility bus, its menus and dialogs opened from
# the keyboard by their German names and photographed; started with a language it has no
# translation for, it reads English. Usage: german.sh PROGRAM_DIR SCREENSHOT_DIR
set -euo pipefail
bin="$1"
shots="$2"
here="$(cd "$(dirname "$0")" && pwd)"
# A missing tool is a failure, never a silent pass: scripts/setup.sh installs them all.
missing=()
command -v dbus-run-session >/dev/null 2>&1 || missing+=(dbus-run-session)
[ -x /usr/libexec/at-spi-bus-launcher ] || missing+=(at-spi2-core)
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || missing+=(python3-pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
    echo "german.sh: missing ${missing[*]}; run scripts/setup.sh to install them" >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"
mkdir -p "$shots"
cp "$bin/dictiona.ry" "$bin/sample.pbk" "$work/"
cat >"$work/kv20.ini" <<'INI'
[Options]
Show Stats=False
Get Puzzle At Beg=False

[Sound]
On/Off=False

[Timer]
On/Off=False
INI
dbus-run-session -- /usr/bin/python3 "$here/atspi_menus.py" "$bin" "$work" "$shots"
