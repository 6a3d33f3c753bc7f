#!/usr/bin/env bash
# Reads a puzzle through the accessibility bus (run it under withwm.sh): a session bus of its
# own with the accessibility bus on it, the program started with its accessibility on, and
# atspi_grid.py reading and driving it as a screen reader would.
# Usage: atspi.sh PROGRAM_DIR SCREENSHOT_DIR
set -euo pipefail
bin="$1"
shots="$2"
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
cat >"$work/kv20.ini" <<'INI'
[Options]
Show Stats=False

[Sound]
On/Off=False

[Timer]
On/Off=False
INI
dbus-run-session -- /usr/bin/python3 "$here/atspi_grid.py" "$bin" "$work" "$shots"
