#!/usr/bin/env bash
# Writes the large inputs of bench/compare-commands.py into DIR: history-1e6/ and history-1e7/
# (tarvik.dat of 10^6 and 10^7 records, 8 and 80 MB, and tarvik.dat.desc with a tenth as many
# descriptions) and hour-16bit-48000.wav (an hour of quiet 16-bit stereo noise, 691.2 MB).
# Usage: bench/make-large-inputs.sh BUILD_DIR DIR   (BUILD_DIR holds bin/tarvik-bench)
set -euo pipefail
build=${1:?usage: make-large-inputs.sh BUILD_DIR DIR}
dir=${2:?usage: make-large-inputs.sh BUILD_DIR DIR}
mkdir -p "$dir"
"$build/bin/tarvik-bench" --make-inputs "$dir"
ls -l "$dir" "$dir"/history-1e6 "$dir"/history-1e7
