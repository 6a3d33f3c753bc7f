#!/usr/bin/env bash
# Makes the Debian package from the build tree as it is and checks its contents and control
# fields: everything a desktop needs under /usr, nothing else, and the libraries it runs on.
# Usage: package.sh BUILD_DIR
set -euo pipefail
build="$1"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" ||
    { cat "$out/cpack.log"; fail "cpack"; }
debs=("$out"/*.deb)
[ ${#debs[@]} = 1 ] && [ -s "${debs[0]}" ] || fail "no single package in $out"
deb="${debs[0]}"
dpkg-deb -c "$deb" | awk '{print $NF}' >"$out/list"
for f in usr/bin/vexillograndiana usr/bin/vexbook usr/share/applications/vexillograndiana.desktop \
    usr/share/mime/packages/vexillograndiana.xml \
    usr/share/icons/hicolor/scalable/apps/vexillograndiana.svg \
    usr/share/icons/hicolor/48x48/apps/vexillograndiana.png usr/share/man/man1/vexbook.1 \
    usr/share/vexillograndiana/dictiona.ry usr/share/vexillograndiana/sample.pbk \
    usr/share/vexillograndiana/WELCOME.WAV usr/share/vexillograndiana/help/index.html \
    usr/lib/vexillograndiana/vexbook-print.so; do
    grep -qx "\./$f" "$out/list" || fail "the package lacks /$f"
done
outside="$(grep -v -E '^\./(usr/)?$|^\./usr/(bin|share)/|^\./usr/lib/(vexillograndiana/(vexbook-print\.so)?)?$' "$out/list" || true)"
[ -z "$outside" ] || fail "the package installs outside /usr/bin, /usr/share and its own /usr/lib/vexillograndiana: $outside"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vexillograndiana ] || fail "package name $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
depends="$(field Depends)"
for lib in libqt6widgets6 libqt6gui6 libqt6multimedia6 libqt6network6 libzip4 libc6; do
    grep -q -E "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
echo "$(basename "$deb"): $(wc -l <"$out/list") entries"
