#!/usr/bin/env bash
# Takes the README's pictures (the range display and the level bars, the shot view, the
# statistics window, the listening settings, the strings window, the Russian interface as
# docs/ru-*.png) on a 1600x1000 screen with a window manager (Xvfb and openbox), at 100 % and
# at QT_SCALE_FACTOR=2, into docs/; PICTURES_FILTER=StringsPictures.* takes only some of them.
# Needs a test build: scripts/build.sh build-tests first.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-tests}
display=:${PICTURES_DISPLAY:-77}
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp &
xvfb=$!
trap 'kill $wm $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display openbox &
wm=$!
sleep 1
for scale in 1 2; do
    env DISPLAY="$display" QT_QPA_PLATFORM=xcb TARVIK_PICTURES="${PICTURES_FOLDER:-$PWD/docs}" \
        $([ "$scale" = 2 ] && echo QT_SCALE_FACTOR=2) \
        "$build/bin/ui_tests" --gtest_filter="${PICTURES_FILTER:-*Pictures.*}" || status=$?
done
env DISPLAY="$display" QT_QPA_PLATFORM=xcb TARVIK_PICTURES="${PICTURES_FOLDER:-$PWD/docs}" \
    TARVIK_TEST_LANGUAGE=ru "$build/bin/ui_tests" --gtest_filter='RussianPictures.*' || status=$?
exit "${status:-0}"
