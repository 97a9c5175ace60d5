#!/usr/bin/env bash
# Runs tarvik-bench and, in the same run and on the same generated files, sox's text export
# (`sox FILE OUT.dat`) and full scan (`sox FILE -n stat`), then prints the ratios against the
# speed goals:
#   - analysis at least a quarter of memcpy's throughput on the same buffer;
#   - the text export at least ten times faster than sox's .dat export;
#   - start-up with the large history (a million records, 100,000 descriptions) well under a
#     second of work, taken here as at most half a second;
#   - shot detection over a minute of stream in 10 ms blocks at least half of memcpy's
#     throughput on the same bytes; a shot's window to its result under 1 ms; the memory after
#     an hour of stream the same as after a minute;
#   - the main window over 10^6 entries under 0.15 s and 80 MB, over 10^7 under 1 s and 400 MB
#     (every case of BM_WindowWithEntries the run has, beside BM_ListWidgetReference);
#   - listening's CPU within 1.2 times parec's at the same latency (bench/listen-cpu.sh on a
#     private PulseAudio server, when pulseaudio and parec are installed; LISTEN_SECONDS, 30).
# When the build folder also holds tarvik-cli, its whole-process export and analysis are timed
# beside sox's too, so process start and file opening are on both sides; those lines say
# "whole process", the others are benchmarks inside one process.
#
# Usage: bench/compare.sh [BUILD_DIR]     (default: build; an un-sanitized Release build)
# Environment: REPS (benchmark repetitions, 5), RUNS (runs per external command, 5),
#              KEEP=1 keeps the generated files and the JSON in the printed folder,
#              REUSE=FOLDER takes the benchmarks' files and JSON from such a kept folder
#              instead of running tarvik-bench again (the rest is measured anew),
#              TIMER=loop times the commands with the date loop even when hyperfine is there,
#              JSON_TOOL=python3 reads the JSON with python3 even when jq is there.
# Needs: jq or python3 for the JSON; hyperfine when present, else a date +%s%N loop.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$top/build}
case $build in /*) ;; *) build=$PWD/$build ;; esac
bench=$build/bin/tarvik-bench
cli=$build/bin/tarvik-cli
reps=${REPS:-5}
runs=${RUNS:-5}

die() {
    echo "compare.sh: $*" >&2
    exit 1
}

[ -x "$bench" ] || die "no $bench (build it: cmake --build $build --target tarvik-bench)"
command -v sox >/dev/null || die "sox is not installed (apt-get install sox)"
if [ -n "${JSON_TOOL:-}" ]; then
    json_tool=$JSON_TOOL
elif command -v jq >/dev/null; then
    json_tool=jq
elif command -v python3 >/dev/null; then
    json_tool=python3
else
    die "neither jq nor python3 is installed, one is needed to read the JSON"
fi

if [ -n "${REUSE:-}" ]; then
    work=$REUSE
    [ -f "$work/bench.json" ] || die "no bench.json in $work"
    echo "Benchmarks and files from $work"
elif work=$(mktemp -d "${TMPDIR:-/tmp}/tarvik-compare-XXXXXX") && [ "${KEEP:-0}" = 1 ]; then
    echo "Files kept in $work"
else
    trap 'rm -rf "$work"' EXIT
fi

# json_get FILE EXPR: EXPR is a jq path such as .results[0].median; python3 reads the same
# limited form (fields and [index] steps).
json_get() {
    if [ "$json_tool" = jq ]; then
        jq -r "$2" "$1"
    else
        python3 - "$1" "$2" <<'PY'
import json, re, sys
value = json.load(open(sys.argv[1]))
for field, index in re.findall(r'\.([A-Za-z_]+)|\[(\d+)\]', sys.argv[2]):
    value = value[field] if field else value[int(index)]
print(value)
PY
    fi
}

# bench_value NAME FIELD: FIELD of the median aggregate of benchmark NAME (of its one run when
# there is one repetition, which reports no aggregates).
median_suffix=_median
[ "$reps" -gt 1 ] || median_suffix=""
bench_value() {
    if [ "$json_tool" = jq ]; then
        jq -r --arg n "${1}${median_suffix}" --arg f "$2" \
            '.benchmarks[] | select(.name == $n) | .[$f]' "$work/bench.json"
    else
        python3 - "$work/bench.json" "${1}${median_suffix}" "$2" <<'PY'
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b["name"] == sys.argv[2]:
        print(b[sys.argv[3]])
PY
    fi
}

# bench_seconds NAME: the median real time in seconds.
bench_seconds() {
    local t unit
    t=$(bench_value "$1" real_time)
    unit=$(bench_value "$1" time_unit)
    [ -n "$t" ] || die "benchmark $1 missing from the results"
    awk -v t="$t" -v u="$unit" 'BEGIN {
        f = (u == "ns") ? 1e-9 : (u == "us") ? 1e-6 : (u == "ms") ? 1e-3 : 1
        printf "%.6f\n", t * f }'
}

use_hyperfine() { [ "${TIMER:-}" != loop ] && command -v hyperfine >/dev/null; }

# time_command [-i] LABEL COMMAND...: the median wall time in seconds of `runs` runs (one
# warm-up). -i accepts a non-zero exit (an analysis of a wave without a shot ends in one).
time_command() {
    local ignore=0
    if [ "$1" = -i ]; then
        ignore=1
        shift
    fi
    local label=$1
    shift
    if use_hyperfine; then
        local quoted flags=()
        quoted=$(printf '%q ' "$@")
        [ $ignore = 1 ] && flags+=(--ignore-failure)
        hyperfine --style none --warmup 1 --runs "$runs" "${flags[@]}" \
            --export-json "$work/$label.json" -- "$quoted" >/dev/null 2>"$work/$label.log" ||
            die "failed: $* ($(cat "$work/$label.log"))"
        json_get "$work/$label.json" '.results[0].median'
        return
    fi
    "$@" >/dev/null 2>&1 || [ $ignore = 1 ] || die "failed: $*"
    local times=() i start end
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || [ $ignore = 1 ] || die "failed: $*"
        end=$(date +%s%N)
        times+=($((end - start)))
    done
    printf '%s\n' "${times[@]}" | sort -n |
        awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                                 printf "%.6f\n", m / 1e9 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }'; }
verdict() { awk -v v="$1" -v g="$2" -v dir="$3" 'BEGIN {
    ok = (dir == "min") ? (v >= g) : (v <= g); print ok ? "met" : "MISSED" }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }
us() { awk -v s="$1" 'BEGIN { printf "%.1f us", s * 1000000 }'; }

echo "== Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
if [ -z "${REUSE:-}" ]; then
    echo "== tarvik-bench ($reps repetitions, medians)"
    TARVIK_BENCH_DIR=$work "$bench" --benchmark_repetitions="$reps" \
        --benchmark_report_aggregates_only=true --benchmark_filter=-BM_WindowWithEntries \
        --benchmark_out="$work/bench.json" --benchmark_out_format=json |
        grep -E "^BM_.*${median_suffix}|^Benchmark|^---"
    # Each case of the window alone, so that its resident memory is the window's and not the
    # other benchmarks' (its first run at 10^7 writes the shot log, some minutes).
    n=0
    for case in $("$bench" --benchmark_list_tests --benchmark_filter=BM_WindowWithEntries); do
        n=$((n + 1))
        TARVIK_BENCH_DIR=$work "$bench" --benchmark_repetitions="$reps" \
            --benchmark_report_aggregates_only=true --benchmark_filter="^${case}\$" \
            --benchmark_out="$work/window-$n.json" --benchmark_out_format=json |
            grep -E "^BM_.*${median_suffix}"
    done
fi

largest=$work/largest-16bit-48000-60s.wav
export_wave=$work/export-8bit-48000-30s.wav
{ [ -f "$largest" ] && [ -f "$export_wave" ]; } || die "tarvik-bench left no wave files in $work"

echo "== External commands ($runs runs each, medians$(use_hyperfine && echo ', hyperfine'))"
sox_dat=$(time_command sox-dat sox "$export_wave" "$work/sox-out.dat")
sox_stat=$(time_command sox-stat sox "$largest" -n stat)
echo "sox FILE OUT.dat  (30 s, 8-bit)   $(ms "$sox_dat")"
echo "sox FILE -n stat  (60 s, 16-bit)  $(ms "$sox_stat")"
cli_export="" cli_analyze=""
if [ -x "$cli" ]; then
    cli_export=$(time_command cli-export "$cli" export "$export_wave" "$work/cli-out.txt")
    cli_analyze=$(time_command -i cli-analyze "$cli" analyze "$largest")
    echo "tarvik-cli export (30 s, 8-bit)   $(ms "$cli_export")"
    [ -n "$cli_analyze" ] && echo "tarvik-cli analyze (60 s, 16-bit) $(ms "$cli_analyze")"
fi

echo "== Ratios"
for bits in 16 8; do
    an=$(bench_value "BM_AnalyzeWave/bits:$bits" bytes_per_second)
    ca=$(bench_value "BM_Calibrate/bits:$bits" bytes_per_second)
    mc=$(bench_value "BM_Memcpy/bits:$bits" bytes_per_second)
    r=$(ratio "$an" "$mc")
    echo "analysis / memcpy throughput, $bits-bit:     $r  (goal >= 0.25: $(verdict "$r" 0.25 min))"
    echo "calibration / memcpy throughput, $bits-bit:  $(ratio "$ca" "$mc")"
done

load=$(bench_value BM_LoadWave bytes_per_second)
plain=$(bench_value BM_ReadWholeFile/fresh:1 bytes_per_second)
echo "LoadWave / read() into a new buffer:        $(ratio "$load" "$plain")"

analysis16=$(bench_seconds BM_AnalyzeWave/bits:16)
echo "sox stat time / analysis time (60 s, 16-bit): $(ratio "$sox_stat" "$analysis16")"

export_s=$(bench_seconds BM_ExportWave/in_memory:0)
r=$(ratio "$sox_dat" "$export_s")
echo "export speed vs sox .dat (in-process):      ${r}x  ($(ms "$export_s") vs $(ms "$sox_dat"); goal >= 10: $(verdict "$r" 10 min))"
if [ -n "$cli_export" ]; then
    echo "export speed vs sox .dat (whole process):   $(ratio "$sox_dat" "$cli_export")x"
fi
if [ -n "$cli_analyze" ]; then
    echo "sox stat time / analysis time (whole process): $(ratio "$sox_stat" "$cli_analyze")"
fi

startup=$(bench_seconds BM_StartUp)
entries=$(bench_seconds BM_StoreEntries)
descs=$(bench_seconds BM_LoadDescriptions)
save=$(bench_seconds BM_SaveDescriptions)
echo "start-up, store entries + descriptions:     $(ms "$startup")  (goal <= 500 ms: $(verdict "$startup" 0.5 max))"
echo "   of which store + entry texts $(ms "$entries"), descriptions $(ms "$descs")"
echo "archive written at close:                   $(ms "$save")"

for bits in 16 8; do
    mc=$(bench_value "BM_MemcpyStream/bits:$bits" bytes_per_second)
    for shots in 0 12 60; do
        li=$(bench_value "BM_ListenStream/bits:$bits/shots:$shots" bytes_per_second)
        r=$(ratio "$li" "$mc")
        printf 'listening / memcpy, %2s-bit, %2s shots a minute: %s  (goal >= 0.5: %s)\n' \
            "$bits" "$shots" "$r" "$(verdict "$r" 0.5 min)"
    done
    blocks=$(bench_value "BM_MemcpyBlocks/bits:$bits" bytes_per_second)
    echo "   memcpy of the 10 ms blocks into the ring / memcpy of the minute: $(ratio "$blocks" "$mc")"
    w=$(bench_seconds "BM_ShotWindowToResult/bits:$bits")
    echo "shot window to result, $bits-bit:              $(us "$w")  (goal < 1 ms: $(verdict "$w" 0.001 max))"
    growth=$(bench_value "BM_ListenMemory/bits:$bits/iterations:1" heap_growth)
    own=$(bench_value "BM_ListenMemory/bits:$bits/iterations:1" detector_bytes_hour)
    echo "heap growth from a minute to an hour, $bits-bit: $growth bytes  (detector $own bytes; goal 0: $(verdict "$growth" 0 max))"
done

# window_rows: one line per case of the window benchmark: name, seconds, resident MiB (from
# each case's own run, or from the main run's JSON of an older kept folder).
window_rows() {
    local files=("$work"/window-*.json)
    [ -f "${files[0]}" ] || files=("$work/bench.json")
    if [ "$json_tool" = jq ]; then
        jq -r --arg s "$median_suffix" '.benchmarks[]
            | select((.name | startswith("BM_WindowWithEntries/")) and (.name | endswith($s)))
            | [.name, (.real_time * (if .time_unit == "ns" then 1e-9 elif .time_unit == "us"
                 then 1e-6 elif .time_unit == "ms" then 1e-3 else 1 end)), .resident_MiB]
            | @tsv' "${files[@]}"
    else
        python3 - "$median_suffix" "${files[@]}" <<'PY'
import json, sys
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1}
for path in sys.argv[2:]:
    for b in json.load(open(path))["benchmarks"]:
        n = b["name"]
        if n.startswith("BM_WindowWithEntries/") and n.endswith(sys.argv[1]):
            print("%s\t%s\t%s" % (n, b["real_time"] * scale[b["time_unit"]], b["resident_MiB"]))
PY
    fi
}
reference=""
reference_name=$(bench_value "BM_ListWidgetReference/iterations:3" name 2>/dev/null || true)
[ -n "$reference_name" ] && reference=$(bench_seconds "BM_ListWidgetReference/iterations:3")
while IFS=$'\t' read -r name seconds resident; do
    entries=${name#BM_WindowWithEntries/entries:}
    entries=${entries%%/*}
    descs=${name#*descriptions:}
    descs=${descs%%/*}
    time_goal=0.15 mem_goal=80
    if [ "$entries" -ge 10000000 ]; then time_goal=1 mem_goal=400; fi
    mb=$(awk -v m="$resident" 'BEGIN { printf "%.1f", m * 1.048576 }')
    beside=""
    [ -n "$reference" ] && beside="; $(ratio "$seconds" "$reference")x the QListWidget reference ($(ms "$reference"))"
    printf 'window, %s entries, descriptions %s: %s, %s MB resident; %sx the time goal (< %s s: %s), %sx the memory goal (< %s MB: %s)%s\n' \
        "$entries" "$descs" "$(ms "$seconds")" "$mb" "$(ratio "$seconds" "$time_goal")" "$time_goal" \
        "$(verdict "$seconds" "$time_goal" max)" "$(ratio "$mb" "$mem_goal")" "$mem_goal" \
        "$(verdict "$mb" "$mem_goal" max)" "$beside"
done < <(window_rows)

media=$build/bin/tarvik-cli-media
if [ -x "$media" ] && command -v pulseaudio >/dev/null && command -v parec >/dev/null; then
    listen_seconds=${LISTEN_SECONDS:-30}
    for bits in 8 16; do
        line=$("$top/scripts/with-pulseaudio.sh" "$top/bench/listen-cpu.sh" "$build" \
            "$listen_seconds" "$bits" 2>&1 | grep '^CPU over' || true)
        r=${line##*ratio }
        if [ -n "$line" ]; then
            echo "listening CPU / parec's at the same latency, $bits-bit (whole process): $r  (goal <= 1.2: $(verdict "$r" 1.2 max))"
            echo "   ${line}"
        else
            echo "listening CPU / parec's, $bits-bit: not measured (bench/listen-cpu.sh gave no figure)"
        fi
    done
else
    echo "listening CPU / parec's: not measured (needs $media, pulseaudio and parec)"
fi
