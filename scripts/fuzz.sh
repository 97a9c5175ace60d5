#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs every target at the same time
# for a bounded time. Fails when any target finds a crash, a leak, a hang or an allocation out
# of proportion to its input. Prints one summary line per target.
#
#   FUZZ_SECONDS   seconds per target (default 60)
#   FUZZ_TARGETS   space-separated subset of the targets (default: all)
#   FUZZ_BUILD     build folder (default build-fuzz)
#
# New inputs that reach new code are kept in $FUZZ_BUILD/corpus/<target>; the checked-in seeds
# in tests/fuzz/corpus/<target> are only read. Findings land in $FUZZ_BUILD/findings/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD:-build-fuzz}

. scripts/fuzz-targets.sh

selected=()
for row in "${fuzz_table[@]}"; do
    read -r name _ <<<"$row"
    if [ -z "${FUZZ_TARGETS:-}" ] || [[ " $FUZZ_TARGETS " == *" $name "* ]]; then
        selected+=("$row")
    fi
done
if [ ${#selected[@]} -eq 0 ]; then
    echo "fuzz: no target matches FUZZ_TARGETS=$FUZZ_TARGETS" >&2
    exit 2
fi

# Coverage instrumentation for the libraries under test as well as the targets themselves.
cc=${FUZZ_CC:-clang}
cxx=${FUZZ_CXX:-clang++}
configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx"
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link"
    -DTARVIK_SANITIZE=ON -DTARVIK_WERROR=OFF
    -DTARVIK_BUILD_GUI=OFF -DTARVIK_BUILD_FUZZ=ON -DTARVIK_BUILD_BENCH=OFF -DTARVIK_BUILD_TESTS=ON)
mkdir -p "$build"
generator=()
[ -f "$build/build.ninja" ] || generator=(-G Ninja)
cmake -S "$top" -B "$build" "${generator[@]}" "${configure[@]}" >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log" >&2; exit 1; }
names=()
for row in "${selected[@]}"; do
    read -r name _ <<<"$row"
    names+=("$name")
done
cmake --build "$build" --parallel "$(nproc)" --target "${names[@]}"

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

pids=()
for row in "${selected[@]}"; do
    read -r name max_len malloc_mb <<<"$row"
    corpus=$build/corpus/$name
    findings=$build/findings/$name
    mkdir -p "$corpus" "$findings"
    seeds=$top/tests/fuzz/corpus/$name
    [ -d "$seeds" ] || seeds=
    "$build/bin/$name" "$corpus" $seeds \
        -max_total_time="$seconds" -max_len="$max_len" \
        -malloc_limit_mb="$malloc_mb" -rss_limit_mb="$rss_limit_mb" -timeout="$timeout_s" \
        -print_final_stats=1 -artifact_prefix="$findings/" \
        >"$build/$name.log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!selected[@]}"; do
    read -r name _ <<<"${selected[$i]}"
    if wait "${pids[$i]}"; then
        status=ok
    else
        status=FAILED
        failed=1
    fi
    log=$build/$name.log
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n 1)
    units=$(find "$build/corpus/$name" -type f | wc -l)
    # libFuzzer runs every seed and kept input before its clock counts: the first figure is the
    # coverage the corpus reaches, the second what the run added.
    inited=$(sed -n 's/.*INITED cov: \([0-9]*\).*/\1/p' "$log" | head -n 1)
    final=$(sed -n 's/^#[0-9]*.*[^D] cov: \([0-9]*\).*/\1/p' "$log" | tail -n 1)
    printf 'fuzz %-20s %-6s %10s execs in %ss, corpus %s, cov %s -> %s, peak rss %s MB\n' \
        "$name" "$status" "${execs:-?}" "$seconds" "$units" "${inited:-?}" "${final:-${inited:-?}}" \
        "${peak:-?}"
    if [ $status = FAILED ]; then
        grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error|.*-timeout|.*out-of-memory)' "$log" |
            head -n 5 | sed 's/^/    /'
        echo "    log: $log; inputs: $build/findings/$name/"
    fi
done
exit $failed
