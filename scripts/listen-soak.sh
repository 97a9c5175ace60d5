#!/usr/bin/env bash
# A long listening run through a private PulseAudio server: a shot every 5 s and a burst of
# hiss every minute played with paplay into the null sink, while tarvik-cli listen --json
# --record hears its monitor. At the end every shot must have its result and stored record,
# every burst exactly one noise line, and nothing may be stored for a burst. The shots are
# 200 m/s over the default 1000 mm: every threshold and precise speed must be within 1 % of it.
#
#   scripts/listen-soak.sh [BUILD_DIR]          # 20 minutes (build-tests by default)
#   DURATION=30 scripts/listen-soak.sh build-rel  # the short version
#
# DURATION is in seconds. The tool's output and the history stay in the folder printed at the
# end when a check fails. Exit status 77 when there is no server, paplay or sox (CTest's skip).
set -euo pipefail

build=${1:-build-tests}
tool=$(realpath "$build/bin/tarvik-cli")
DURATION=${DURATION:-1200}
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${PULSE_SERVER:-}" ]; then
    exec "$here/with-pulseaudio.sh" env DURATION="$DURATION" "$0" "$@"
fi
# 77: skipped, as CTest takes it.
[ -z "${TARVIK_NO_PULSE:-}" ] || { echo "no PulseAudio server: skipped" >&2; exit 77; }
command -v paplay >/dev/null || { echo "paplay is not installed: skipped" >&2; exit 77; }
command -v sox >/dev/null || { echo "sox is not installed: skipped" >&2; exit 77; }

work=$(mktemp -d /tmp/tarvik-soak.XXXXXX)
cd "$work"

# The shot: two 3 ms bursts of 4 kHz, the second channel's 5 ms after the first's (200 m/s over
# 1000 mm), in a second of quiet. The burst: half a second of hiss at volume 0.12, as a
# compressor's, with quiet around it.
sox -n -r 48000 -b 16 -c 1 tone.wav synth 0.003 sine 4000 vol 0.5
sox tone.wav left.wav pad 0.5 0.497
sox tone.wav right.wav pad 0.505 0.492
sox -M left.wav right.wav shot.wav
sox -n -r 48000 -b 16 -c 2 burst.wav synth 0.5 whitenoise vol 0.12 pad 0.2 0.5

shots=0
bursts=0
: >rss.txt
"$tool" listen --json --record --bits 16 --rate 48000 --timeout $(((DURATION + 10) * 1000)) \
    >out.jsonl 2>err.txt &
listener=$!
for _ in $(seq 100); do
    grep -q "Listening \.\.\." err.txt && break
    sleep 0.1
done

start=$SECONDS
next_shot=1
next_burst=3
while [ $((SECONDS - start)) -lt "$DURATION" ]; do
    now=$((SECONDS - start))
    if [ "$now" -ge "$next_shot" ]; then
        paplay shot.wav
        shots=$((shots + 1))
        next_shot=$((next_shot + 5))
    elif [ "$now" -ge "$next_burst" ]; then
        paplay burst.wav
        bursts=$((bursts + 1))
        next_burst=$((next_burst + 60))
        # The tool's memory once a minute, to see that it stays flat.
        awk '/VmRSS/ { print $2 }' "/proc/$listener/status" >>rss.txt
    else
        sleep 0.2
    fi
done
sleep 2
# The tool's cost over the run, read before it ends: CPU seconds and memory.
ticks=$(getconf CLK_TCK)
usage=$(awk -v t="$ticks" -v d="$DURATION" '{ cpu = ($14 + $15) / t
    printf "CPU %.1f s in %d s (%.2f %% of a core)", cpu, d, 100 * cpu / d }' \
    "/proc/$listener/stat")
usage="$usage, memory $(awk '/VmRSS|VmHWM/ { printf "%s %d MB ", $1, $2 / 1024 }' \
    "/proc/$listener/status")"
usage="$usage, resident at the bursts $(awk 'NR == 1 { lo = $1; hi = $1 }
    { lo = $1 < lo ? $1 : lo; hi = $1 > hi ? $1 : hi; last = $1 }
    END { if (NR) printf "%.1f to %.1f MB, %.1f MB at the last", lo / 1024, hi / 1024,
          last / 1024 }' rss.txt)"
kill -INT "$listener"
wait "$listener" || true

results=$(grep -c '"speed"' out.jsonl || true)
noises=$(grep -c '"event":"noise"' out.jsonl || true)
misses=$(grep -c '"error"' out.jsonl || true)
stored=$(($(stat -c %s tarvik.dat 2>/dev/null || echo 0) / 8))
# The speeds as the lines give them: "200.00 m/s" and 200.0012...
sed -n 's/.*"speed":"\([0-9.]*\) m\/s".*/\1/p' out.jsonl >speeds.txt
sed -n 's/.*"speedPrecise":\([0-9.e+-]*\).*/\1/p' out.jsonl >precise.txt
range() {
    awk 'NR == 1 { lo = $1; hi = $1 } { lo = $1 < lo ? $1 : lo; hi = $1 > hi ? $1 : hi }
         END { if (NR) printf "%.3f to %.3f m/s", lo, hi; else printf "none" }' "$1"
}
outside() { awk '$1 < 198 || $1 > 202' "$1" | wc -l; }
wrong=$(($(outside speeds.txt) + $(outside precise.txt)))
echo "played $shots shots and $bursts bursts in $DURATION s"
echo "heard $results results, $noises noise lines, $misses misses; $stored records stored"
echo "speeds $(range speeds.txt), precise $(range precise.txt) ($(wc -l <precise.txt) of" \
    "$results); $wrong outside 198-202 m/s"
warnings=$(grep -c '^warning' err.txt || true)
echo "$warnings warnings (losses, stalls)$([ "$warnings" -gt 0 ] && echo ':')"
grep '^warning' err.txt | head -5 || true
echo "$usage"
tail -1 err.txt

if [ "$results" -eq "$shots" ] && [ "$noises" -eq "$bursts" ] && [ "$misses" -eq 0 ] &&
    [ "$stored" -eq "$shots" ] && [ "$wrong" -eq 0 ] &&
    [ "$(wc -l <precise.txt)" -eq "$results" ]; then
    cd /
    rm -rf "$work"
    echo "soak passed"
    exit 0
fi
echo "soak FAILED: the output is in $work" >&2
exit 1
