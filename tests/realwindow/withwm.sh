#!/usr/bin/env bash
# Runs a command on a display of its own under a window manager, as on a user's desktop:
# captions, frames, geometry and focus differ without one.
# Usage: withwm.sh COMMAND [ARGS...]
set -euo pipefail
# A missing tool is a failure, never a silent pass: scripts/setup.sh installs them all.
missing=()
for tool in xvfb-run Xvfb xauth openbox xprop xdotool import; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "withwm.sh: missing ${missing[*]}; run scripts/setup.sh to install them" >&2
    exit 1
fi
if [ -z "${VX_IN_XVFB:-}" ]; then
    export VX_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
log="$(mktemp)"
wm=""
trap 'kill $wm 2>/dev/null || true; rm -f "$log"' EXIT
# The window manager owns the root window's WM_S0 selection once it is running. On a loaded
# machine (a sanitizer build, several displays at once) that can take a while, and a window
# manager that gave up at its start is started again; without one the checks would run
# frameless and fail for the wrong reason.
managed=""
for attempt in 1 2 3; do
    openbox --sm-disable >>"$log" 2>&1 &
    wm=$!
    for _ in $(seq 1 100); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            managed=1
            break 2
        fi
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
    done
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
done
if [ -z "$managed" ]; then
    echo "withwm.sh: the window manager did not start (three tries); it said:" >&2
    cat "$log" >&2
    exit 1
fi
"$@"
