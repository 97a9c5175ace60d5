#!/usr/bin/env bash
# Runs a command with a private PulseAudio server: its own runtime folder, a null sink, and a
# source remapped from the sink's monitor as the default input (Qt lists no monitor sources).
# The server is stopped when the command ends, also when it fails.
set -uo pipefail

runtime=$(mktemp -d /tmp/tarvik-pulse.XXXXXX)
export XDG_RUNTIME_DIR=$runtime
export PULSE_RUNTIME_PATH=$runtime/pulse
export PULSE_STATE_PATH=$runtime/state
export PULSE_SERVER=unix:$runtime/pulse/native
export HOME_SAVED=${HOME:-}
mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH"

cleanup() {
    if [ -n "${pulse_pid:-}" ]; then
        kill "$pulse_pid" 2>/dev/null
        wait "$pulse_pid" 2>/dev/null
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT

cat > "$runtime/default.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$runtime/pulse/native
load-module module-null-sink sink_name=tarvik_sink rate=48000 channels=2
load-module module-remap-source source_name=tarvik_mic master=tarvik_sink.monitor channels=2
set-default-sink tarvik_sink
set-default-source tarvik_mic
PA

pulse_pid=""
if command -v pulseaudio >/dev/null; then
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
        --system=false --disable-shm=true -F "$runtime/default.pa" >"$runtime/pulse.log" 2>&1 &
    pulse_pid=$!
    # Tests stop and continue the server to play one that does not answer.
    export TARVIK_PULSE_PID=$pulse_pid
    for _ in $(seq 50); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.1
    done
    if ! pactl info >/dev/null 2>&1; then
        echo "warning: the private PulseAudio server did not start; capture tests will skip" >&2
        cat "$runtime/pulse.log" >&2
        export TARVIK_NO_PULSE=1
    fi
else
    export TARVIK_NO_PULSE=1
fi

"$@"
