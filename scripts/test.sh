#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# Window tests use Qt's offscreen platform; capture tests get a private PulseAudio server.
set -euo pipefail
cd "$(dirname "$0")/.."
# Before anything is built: every include points down, and the plain C++ folders use no Qt.
scripts/check-layers.sh
scripts/install-deps.sh
werror=OFF
[ -n "${CI:-}" ] && werror=ON
scripts/build.sh build-tests -DCMAKE_BUILD_TYPE=Debug -DTARVIK_SANITIZE=ON -DTARVIK_WERROR=$werror

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"

log=build-tests/ctest-output.log
scripts/with-pulseaudio.sh ctest --test-dir build-tests --output-on-failure --timeout 300 \
    --parallel "$(nproc)" 2>&1 | tee "$log"
[ "${PIPESTATUS[0]}" -eq 0 ] || exit 1

# The Debian package, from a Release build of its own, checked as dpkg sees it.
TARVIK_WERROR=$werror scripts/package.sh build-package
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-package/CMakeCache.txt)
tests/install/check.sh package "build-package/tarvik-meter_${version}-1_$(dpkg --print-architecture).deb" \
    tests/install/installed-files.txt "$version"

# Every reader of outside bytes under libFuzzer for a bounded time (a minute each in CI).
if [ -n "${CI:-}" ]; then
    export FUZZ_SECONDS=${FUZZ_SECONDS:-60}
else
    export FUZZ_SECONDS=${FUZZ_SECONDS:-15}
fi
scripts/fuzz.sh

total=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2/p' "$log")
echo "fuzz targets: all ran clean"
echo "tests: $total passed, 0 failed"
