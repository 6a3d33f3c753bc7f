#!/usr/bin/env bash
# Makes the Debian package from the build tree as it is and checks its contents and control
# fields: everything a desktop needs under /usr, nothing else, and the libraries it runs on;
# that lintian finds nothing to complain of; and that both programs are hardened.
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
programs=(usr/games/vexillograndiana usr/games/vexbook)
for f in "${programs[@]}" usr/share/applications/vexillograndiana.desktop \
    usr/share/mime/packages/vexillograndiana.xml \
    usr/share/metainfo/org.vexillograndiana.vexillograndiana.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/vexillograndiana.svg \
    usr/share/icons/hicolor/48x48/apps/vexillograndiana.png usr/share/man/man1/vexbook.1.gz \
    usr/share/man/man6/vexillograndiana.6.gz usr/share/doc/vexillograndiana/copyright \
    usr/share/doc/vexillograndiana/changelog.gz \
    usr/share/vexillograndiana/dictiona.ry usr/share/vexillograndiana/sample.pbk \
    usr/share/vexillograndiana/WELCOME.WAV usr/share/vexillograndiana/help/index.html \
    usr/lib/games/vexillograndiana/vexbook-print.so; do
    grep -qx "\./$f" "$out/list" || fail "the package lacks /$f"
done
outside="$(grep -v -E '^\./(usr/)?$|^\./usr/(games|share)/|^\./usr/lib/(games/(vexillograndiana/(vexbook-print\.so)?)?)?$' "$out/list" || true)"
[ -z "$outside" ] || fail "the package installs outside /usr/games, /usr/share and its own /usr/lib/games/vexillograndiana: $outside"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vexillograndiana ] || fail "package name $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
depends="$(field Depends)"
for lib in libqt6widgets6 libqt6gui6 libqt6multimedia6 libqt6network6 libzip4 libc6; do
    grep -q -E "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
[ "$(field Section)" = games ] || fail "section $(field Section)"

# ---- lintian: no error and no warning; of its notes, none on hardening
lintian --display-info --no-tag-display-limit "$deb" >"$out/lintian" 2>"$out/lintian.err" ||
    { cat "$out/lintian" "$out/lintian.err"; fail "lintian"; }
complaints="$(grep -E '^[EW]: |^I: [^ ]+ hardening-' "$out/lintian" || true)"
[ -z "$complaints" ] || fail "lintian: $complaints"

# ---- hardening, as the packaged (stripped) programs have it: a position-independent
# executable, relocations resolved at start and read-only afterwards, the stack protector
# and fortified functions
dpkg-deb -x "$deb" "$out/root"
for p in "${programs[@]}"; do
    elf="$out/root/$p"
    # Read whole before searching: grep -q would stop reading early and fail the pipe.
    header="$(readelf -h "$elf")"
    segments="$(readelf -l -W "$elf")"
    dynamic="$(readelf -d -W "$elf")"
    symbols="$(readelf --dyn-syms -W "$elf")"
    grep -q -E 'Type: +DYN' <<<"$header" || fail "$p is not position-independent"
    grep -q GNU_RELRO <<<"$segments" || fail "$p has no read-only relocations"
    grep -q -E '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" ||
        fail "$p is not linked with -z now"
    grep -q -w __stack_chk_fail <<<"$symbols" || fail "$p has no stack protector"
    grep -q -E ' __[a-z0-9_]+_chk(@|$)' <<<"$symbols" || fail "$p calls no fortified function"
done
echo "$(basename "$deb"): $(wc -l <"$out/list") entries, lintian clean"
