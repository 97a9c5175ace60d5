#!/usr/bin/env bash
# Listening's CPU beside parec's at the same latency, through a private PulseAudio server:
# `tarvik-cli listen` runs for SECONDS, the latency its stream got is read with pactl, then
# parec records the same input with that latency for as long. Each process's CPU time comes
# from /proc/PID/schedstat (nanoseconds), taken between the 2nd second and the end, so start-up
# counts on neither side.
# Usage: bench/listen-cpu.sh BUILD_DIR [SECONDS] [BITS]   (run it under scripts/with-pulseaudio.sh)
set -euo pipefail
build=${1:?build folder}
seconds=${2:-30}
bits=${3:-8}
cli=$(cd "$build" && pwd)/bin/tarvik-cli
command -v parec >/dev/null || { echo "parec is needed (apt-get install pulseaudio-utils)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }

# Runs "$@" in the background, prints its CPU nanoseconds from the 2nd second to SECONDS, and
# leaves the source-output listing of that moment in $work/outputs.
measure() {
    "$@" >/dev/null 2>"$work/err" &
    local pid=$!
    sleep 2
    pactl list source-outputs >"$work/outputs"
    local a b
    a=$(cpu_ns "$pid")
    sleep $((seconds - 2))
    b=$(cpu_ns "$pid")
    kill -INT "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo $((b - a))
}

format=u8
[ "$bits" = 16 ] && format=s16le
ours=$(cd "$work" && measure "$cli" listen --bits "$bits" --rate 48000 --timeout $((seconds * 1000 + 5000)))
# The client's stream (the remapped test source has one of its own).
client() { awk '/^Source Output/ {c = 0} /Driver: protocol-native/ {c = 1} c' "$work/outputs"; }
latency_us=$(client | awk '/Buffer Latency/ {print $3; exit}')
echo "tarvik-cli listen (${bits}-bit), its stream as pactl lists it:"
client | grep -E "Buffer Latency|Source Latency|Sample Specification" | sed 's/^/    /'
latency_ms=$(( (latency_us + 500) / 1000 ))
[ "$latency_ms" -ge 1 ] || latency_ms=1
theirs=$(measure parec --latency-msec="$latency_ms" --format="$format" --channels=2 --rate=48000)
echo "parec --latency-msec=$latency_ms, its stream as pactl lists it:"
client | grep -E "Buffer Latency|Source Latency|Sample Specification" | sed 's/^/    /'
span=$((seconds - 2))
awk -v o="$ours" -v t="$theirs" -v s="$span" 'BEGIN {
    printf "CPU over %d s: tarvik-cli listen %.1f ms (%.3f %% of a core), parec %.1f ms (%.3f %%), ratio %.2f\n",
        s, o / 1e6, o / 1e7 / s, t / 1e6, t / 1e7 / s, (t > 0 ? o / t : 0) }'
