#!/usr/bin/env bash
# Installs what the build and the tests need (Debian's packages, and the npm package the sample
# title's maps come from); does nothing when all is there.
set -euo pipefail

packages=(
    # build
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    libjpeg-dev
    # sound: libsndfile decodes, Qt Multimedia plays on the audio server through libpulse
    libsndfile1-dev qt6-multimedia-dev
    # tests and benchmarks: gtest, the X server with a window manager, X tools to drive and
    # watch the real program, djpeg as the decoding peer, Xlib for the start-up probe
    googletest libgtest-dev libbenchmark-dev
    xvfb openbox xdotool x11-utils imagemagick libjpeg-turbo-progs time libx11-dev
    # an audio server with a null sink whose monitor the sound tests record; the desktop's bell
    pulseaudio pulseaudio-utils sound-theme-freedesktop
    # printing, clipboard and wallpaper: a private CUPS server with a PDF queue, poppler to read
    # what it printed, the X clipboard tool and gsettings with the desktop's schemas
    cups-daemon cups-client cups-filters libcups2-dev poppler-utils xclip
    libglib2.0-bin gsettings-desktop-schemas
    # fonts the title's captions use
    fonts-liberation fonts-dejavu-core fontconfig
    # the sample title's spoken documents
    espeak-ng
    # RTF peers: LibreOffice Writer for the agreement tests, unrtf for the reader's benchmark
    libreoffice-writer-nogui unrtf
    # the Windows build of what needs no Qt, and Wine to run its tests
    g++-mingw-w64-x86-64-posix wine64
    # fuzz targets: clang with its sanitizer and libFuzzer run-time libraries
    clang libclang-rt-14-dev
)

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
