#!/usr/bin/env bash
# Configures (once) and builds one build folder. Usage: build.sh DIR [cmake options...]
set -euo pipefail
dir=$1
shift
top=$(cd "$(dirname "$0")/.." && pwd)
# Rebuilds of the same sources (another build folder, another checkout) come from ccache when
# it is installed; paths below the checkout are hashed relative to it.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR=$top
fi
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$top" -B "$dir" -G Ninja "${launcher[@]}" "$@"
else
    # Picks up changed options without starting over.
    cmake -S "$top" -B "$dir" "${launcher[@]}" "$@" >/dev/null
fi
# BUILD_JOBS caps the compile jobs where several builds share one machine.
cmake --build "$dir" --parallel "${BUILD_JOBS:-$(nproc)}"
