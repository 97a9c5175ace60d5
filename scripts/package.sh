#!/usr/bin/env bash
# Builds the Debian package of both programs into DIR (default build-package), a Release build
# without tests or benchmarks that installs to /usr: DIR/tarvik-meter_VERSION-1_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-package}
scripts/install-deps.sh
# The hardening a Debian package build gets: fortified functions, stack protector, full RELRO
# with immediate binding. Without -g: the programs are stripped, debug information only costs
# build time.
flags() {
    DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g \
        dpkg-buildflags --get "$1"
}
scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DTARVIK_BUILD_TESTS=OFF -DTARVIK_BUILD_BENCH=OFF -DTARVIK_BUILD_FUZZ=OFF \
    -DTARVIK_SANITIZE=OFF -DTARVIK_WERROR="${TARVIK_WERROR:-OFF}" \
    -DCMAKE_C_FLAGS="$(flags CPPFLAGS) $(flags CFLAGS)" \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)"
rm -f "$dir"/tarvik-meter_*.deb
cmake --build "$dir" --target package >/dev/null
ls "$dir"/tarvik-meter_*.deb
