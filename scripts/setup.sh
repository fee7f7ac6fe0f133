#!/usr/bin/env bash
# Installs what building and running need (Debian's packages, and the npm package the sample
# title's maps come from); with --tests, also what the tests, the benchmarks and the other builds
# need. Does nothing when all is there.
# Usage: scripts/setup.sh [--tests]
set -euo pipefail

run_packages=(
    # build, and the Debian package (dpkg-dev finds its dependencies from the binaries)
    build-essential cmake ninja-build pkg-config dpkg-dev
    qt6-base-dev qt6-base-dev-tools libgl-dev
    # the busy notice's window manager hints, written through Qt's X connection
    libxcb1-dev
    # Qt's own texts (dialogs, buttons, context menus) in the user's language
    qt6-translations-l10n
    libjpeg-dev
    # quintaral-make reads a title source's manifest with toml++
    libtomlplusplus-dev
    # sound: libsndfile decodes, Qt Multimedia plays on the audio server through libpulse; the
    # desktop's bell stands in for a missing sound
    libsndfile1-dev qt6-multimedia-dev sound-theme-freedesktop
    # printing asks CUPS how a job went; the wallpaper is set through gsettings
    libcups2-dev libglib2.0-bin gsettings-desktop-schemas
    # fonts the title's captions use
    fonts-liberation fonts-dejavu-core fontconfig
    # the sample title's spoken documents
    espeak-ng
)

test_packages=(
    # tests and benchmarks: gtest, the X server with a window manager, X tools to drive and
    # watch the real program, djpeg as the decoding peer, Xlib and XTest for the start-up probe,
    # XFixes for the cursor the X server shows
    googletest libgtest-dev libbenchmark-dev
    xvfb openbox xdotool x11-utils imagemagick libjpeg-turbo-progs time libx11-dev libxtst-dev libxfixes-dev
    # the locale definitions the tests compile Brazilian Portuguese from, into a folder of their own
    locales
    # an audio server with a null sink whose monitor the sound tests record
    pulseaudio pulseaudio-utils
    # printing and the clipboard: a private CUPS server with a PDF queue, poppler to read what
    # it printed, the X clipboard tool
    cups-daemon cups-client cups-filters poppler-utils xclip
    # a screen reader's side: a session bus with the desktop's accessibility bus on it, and
    # libatspi, through which the tests read the running program as a screen reader does
    dbus-daemon at-spi2-core libatspi2.0-dev
    # RTF peers: LibreOffice Writer for the agreement tests, unrtf for the reader's benchmark
    libreoffice-writer-nogui unrtf
    # the Windows build of what needs no Qt, and Wine to run its tests
    g++-mingw-w64-x86-64-posix wine64
    # fuzz targets and the sound player's ThreadSanitizer build: clang with its sanitizer and
    # libFuzzer run-time libraries, and llvm's symbolizer, without which a sanitizer's report has
    # no function names and the suppressions that name Qt's frames match nothing
    clang libclang-rt-14-dev llvm clang-format
    # the Debian package's checkers
    lintian desktop-file-utils appstream
    # the desktop's opener, through which the title's links reach a test's own HTML viewer
    xdg-utils
    # a Wayland compositor (weston) with Qt's Wayland platform, and the Wayland clipboard tool
    weston qt6-wayland wl-clipboard
)

packages=("${run_packages[@]}")
case "${1:-}" in
"") ;;
--tests) packages+=("${test_packages[@]}") ;;
*)
    echo "usage: scripts/setup.sh [--tests]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
# npm may come with a Node.js that was installed another way.
command -v npm >/dev/null || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The states' outlines the sample title's maps are drawn from, at the version its lock pins.
title="$(cd "$(dirname "$0")/../title" && pwd)"
[ -f "$title/node_modules/@svg-maps/brazil/brazil.svg" ] ||
    npm ci --prefix "$title" --ignore-scripts --no-audit --no-fund
