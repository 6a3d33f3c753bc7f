#!/usr/bin/env bash
# Configures and builds into build/ (or $VX_BUILD_DIR). Extra arguments go to CMake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VX_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -G Ninja -DVX_WERROR=ON "$@" >/dev/null
cmake --build "$build"
