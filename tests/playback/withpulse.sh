#!/usr/bin/env bash
# Runs a command with a sound server of its own whose only output is a null sink named
# "vxnull": what is played there can be recorded from its monitor ("vxnull.monitor") with
# parec. Works as root too (CI runs as root): the server runs as a private per-user daemon
# in a folder of its own, with anonymous access on its socket.
# Usage: withpulse.sh COMMAND [ARGS...]
set -euo pipefail
for tool in pulseaudio pactl parec; do
    if ! command -v "$tool" >/dev/null; then
        echo "withpulse.sh: $tool is missing (scripts/setup.sh installs it)" >&2
        exit 1
    fi
done
work="$(mktemp -d)"
chmod 700 "$work"
server=""
trap 'if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
socket="$work/native"
HOME="$work" XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" \
    pulseaudio -n --daemonize=no --use-pid-file=no --exit-idle-time=-1 --disallow-exit \
    --disable-shm=yes --log-target=stderr \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$socket" \
    -L "module-null-sink sink_name=vxnull rate=44100 channels=2" \
    -L "module-always-sink" >"$work/log" 2>&1 &
server=$!
export PULSE_SERVER="unix:$socket"
for _ in $(seq 1 100); do
    if pactl info >/dev/null 2>&1; then
        break
    fi
    if ! kill -0 "$server" 2>/dev/null; then
        break
    fi
    sleep 0.1
done
if ! pactl list short sinks 2>/dev/null | grep -q vxnull; then
    echo "withpulse.sh: the sound server did not start; it said:" >&2
    cat "$work/log" >&2
    exit 1
fi
pactl set-default-sink vxnull
# Clients of this server only: no autospawn of another one.
export PULSE_CLIENTCONFIG="$work/client.conf"
echo "autospawn = no" >"$PULSE_CLIENTCONFIG"
"$@"
