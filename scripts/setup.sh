#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the shipped data need. Safe to run
# again: packages already there are skipped.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-multimedia-dev libzip-dev libsimpleini-dev
    qt6-base-private-dev # the accessibility tests switch Qt's accessibility on offscreen
    qt6-tools-dev qt6-l10n-tools # lupdate and lrelease for the translations, and their CMake module
    qt6-translations-l10n # Qt's own translations of its standard dialogs
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    hunspell-en-us wamerican-small fonts-dejavu-core
    xvfb xauth openbox x11-utils xdotool xclip imagemagick poppler-utils unzip
    at-spi2-core python3-pyatspi dbus-daemon # the check on the accessibility bus
    clang libclang-rt-14-dev
    librsvg2-bin # renders the program icon
    pulseaudio pulseaudio-utils # the recorded playback check of the event sounds
    # the installation and package checks
    desktop-file-utils libxml2-utils shared-mime-info groff-base procps dpkg-dev file
    lintian appstream binutils
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
