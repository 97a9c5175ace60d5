#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; does nothing when
# they are all there already.
set -euo pipefail

packages=(
    cmake ninja-build ccache g++ clang libclang-rt-14-dev
    qt6-base-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev libgl-dev libpulse-dev
    libsqlite3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    pulseaudio pulseaudio-utils sox libsox-fmt-base python3-numpy
    xvfb xauth openbox imagemagick locales-all tzdata
    qt6-svg-dev desktop-file-utils appstream man-db file dpkg-dev lintian
    qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
# Several builds may install at once; apt waits for the other one instead of failing.
lock_wait=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${lock_wait[@]}" update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"
