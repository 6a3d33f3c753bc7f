#!/usr/bin/env bash
# Sets up, builds and starts the program with its shipped data.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
bin="${VX_BUILD_DIR:-$root/build}/bin"
if [ -x "$bin/vexillograndiana" ]; then
    exec "$bin/vexillograndiana" "$@"
fi
# Until the window program is built, show the sample book with the command-line twin.
"$bin/vexbook" list "$bin/sample.pbk"
exec "$bin/vexbook" show "$bin/sample.pbk" 1
