#!/usr/bin/env bash
# Builds the Debian package of both programs into DIR (default build-package), a Release build
# without tests or benchmarks that installs to /usr: DIR/tarvik-meter_VERSION-1_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-package}
scripts/install-deps.sh
scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DTARVIK_BUILD_TESTS=OFF -DTARVIK_BUILD_BENCH=OFF -DTARVIK_BUILD_FUZZ=OFF \
    -DTARVIK_SANITIZE=OFF -DTARVIK_WERROR="${TARVIK_WERROR:-OFF}"
rm -f "$dir"/tarvik-meter_*.deb
cmake --build "$dir" --target package >/dev/null
ls "$dir"/tarvik-meter_*.deb
