#!/usr/bin/env bash
# Builds Tarvik Meter and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ -x build/bin/tarvik-meter ]; then
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "tarvik-meter needs a desktop: no display was found (DISPLAY and WAYLAND_DISPLAY" >&2
        echo "are unset). Start it from a desktop session, or try build/bin/tarvik-cli." >&2
        exit 1
    fi
    exec build/bin/tarvik-meter "$@"
fi
exec build/bin/tarvik-cli --help
