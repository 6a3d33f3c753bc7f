#!/usr/bin/env bash
# Runs a command on a display of its own under a window manager, as on a user's desktop:
# captions, frames, geometry and focus differ without one.
# Usage: withwm.sh COMMAND [ARGS...]
set -euo pipefail
if [ -z "${VX_IN_XVFB:-}" ]; then
    export VX_IN_XVFB=1
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
# The window manager owns the root window's WM_S0 selection once it is running.
# On a loaded machine (a sanitizer build, several displays at once) that can take a while;
# without it the checks would run frameless and fail for the wrong reason.
managed=""
for _ in $(seq 1 300); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        managed=1
        break
    fi
    sleep 0.1
done
if [ -z "$managed" ]; then
    echo "withwm.sh: the window manager did not start within 30 seconds" >&2
    exit 1
fi
"$@"
