#!/usr/bin/env bash
# Listening's CPU beside parec's at the same latency, through a private PulseAudio server:
# `tarvik-cli listen` runs for SECONDS, the latency its stream got is read with pactl, then
# parec records the same input with that latency for as long. Each process's CPU time is the
# sum over its threads of /proc/PID/task/TID/schedstat (nanoseconds), taken between the 2nd
# second and the end, so start-up counts on neither side. (/proc/PID/schedstat alone is the
# main thread's: it left out the sound library's own thread, which reads the stream.) A
# process that ended before its time, or had no stream, gives no figure.
# Usage: bench/listen-cpu.sh BUILD_DIR [SECONDS] [BITS]   (run it under scripts/with-pulseaudio.sh)
set -euo pipefail
build=${1:?build folder}
seconds=${2:-30}
bits=${3:-8}
cli=$(cd "$build" && pwd)/bin/tarvik-cli
command -v parec >/dev/null || { echo "parec is needed (apt-get install pulseaudio-utils)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The CPU nanoseconds of all the threads of process $1, or nothing when it is gone.
cpu_ns() {
    [ -d "/proc/$1/task" ] || return 0
    cat "/proc/$1/task/"*/schedstat 2>/dev/null | awk '{ s += $1 } END { if (NR) printf "%d\n", s }'
}
fail() {
    echo "listen-cpu.sh: $*" >&2
    exit 1
}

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
    # Still the same process, running: a process that ended is reaped at once by the shell,
    # and its number may belong to another one by now.
    if ! kill -0 "$pid" 2>/dev/null || [ -z "$a" ] || [ -z "$b" ]; then
        wait "$pid" 2>/dev/null || true
        fail "$1 ended before its ${seconds} s: $(cat "$work/err")"
    fi
    kill -INT "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo $((b - a))
}

[ "$seconds" -ge 5 ] || fail "SECONDS must be at least 5"
format=u8
[ "$bits" = 16 ] && format=s16le
ours=$(cd "$work" && measure "$cli" listen --bits "$bits" --rate 48000 --timeout $((seconds * 1000 + 5000)))
# The client's stream (the remapped test source has one of its own).
client() { awk '/^Source Output/ {c = 0} /Driver: protocol-native/ {c = 1} c' "$work/outputs"; }
latency_us=$(client | awk '/Buffer Latency/ {print $3; exit}')
[ -n "$latency_us" ] || fail "tarvik-cli listen had no stream at its 2nd second"
echo "tarvik-cli listen (${bits}-bit), its stream as pactl lists it:"
client | grep -E "Buffer Latency|Source Latency|Sample Specification" | sed 's/^/    /'
latency_ms=$(( (latency_us + 500) / 1000 ))
[ "$latency_ms" -ge 1 ] || latency_ms=1
theirs=$(measure parec --latency-msec="$latency_ms" --format="$format" --channels=2 --rate=48000)
echo "parec --latency-msec=$latency_ms, its stream as pactl lists it:"
client | grep -E "Buffer Latency|Source Latency|Sample Specification" | sed 's/^/    /'
[ -n "$(client)" ] || fail "parec had no stream at its 2nd second"
# Either side reading a stream at 50 ms fragments runs some milliseconds a second.
[ "$ours" -gt 0 ] && [ "$theirs" -gt 0 ] || fail "no CPU time measured (ours $ours ns, parec's $theirs ns)"
span=$((seconds - 2))
awk -v o="$ours" -v t="$theirs" -v s="$span" 'BEGIN {
    printf "CPU over %d s: tarvik-cli listen %.1f ms (%.3f %% of a core), parec %.1f ms (%.3f %%), ratio %.2f\n",
        s, o / 1e6, o / 1e7 / s, t / 1e6, t / 1e7 / s, (t > 0 ? o / t : 0) }'
