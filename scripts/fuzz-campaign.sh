#!/usr/bin/env bash
# A long fuzz campaign: every target runs a fixed number of executions (not a time), in
# libFuzzer's fork mode so that one finding does not end the campaign, pinned to a few cores
# so that builds beside it keep theirs. Each target's inputs that reach new code are kept in
# $FUZZ_BUILD/campaign/corpus/<target>, its findings in $FUZZ_BUILD/campaign/findings/<target>,
# its log in $FUZZ_BUILD/campaign/<target>.log. Prints one summary line per target and fails
# when any target found anything.
#
#   FUZZ_RUNS      executions per target (default 10000000)
#   FUZZ_CPUS      cores for taskset (default 0-3); the targets share them
#   FUZZ_JOBS      worker processes per target (default 1); 0 runs each target in one process
#                  without fork mode: faster on few cores, but it stops at its first finding
#   FUZZ_TARGETS   space-separated subset of the targets (default: all)
#   FUZZ_BUILD     build folder (default build-fuzz)
#
# The targets are built as scripts/fuzz.sh builds them (it is run for one second first).
# Bring a campaign's corpus into the seeds afterwards with -merge=1 (see docs/reliability.md).
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
runs=${FUZZ_RUNS:-10000000}
cpus=${FUZZ_CPUS:-0-3}
jobs=${FUZZ_JOBS:-1}
build=${FUZZ_BUILD:-build-fuzz}

FUZZ_SECONDS=1 FUZZ_BUILD="$build" FUZZ_TARGETS="${FUZZ_TARGETS:-}" scripts/fuzz.sh >/dev/null

. scripts/fuzz-targets.sh
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

out=$build/campaign
names=()
pids=()
for row in "${fuzz_table[@]}"; do
    read -r name max_len malloc_mb <<<"$row"
    if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $name "* ]]; then
        continue
    fi
    mkdir -p "$out/corpus/$name" "$out/findings/$name"
    seeds=$top/tests/fuzz/corpus/$name
    [ -d "$seeds" ] || seeds=
    mode=(-fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
    [ "$jobs" -ne 0 ] || mode=(-print_final_stats=1)
    (
        taskset -c "$cpus" "$build/bin/$name" "$out/corpus/$name" $seeds "${mode[@]}" \
            -runs="$runs" -max_len="$max_len" -malloc_limit_mb="$malloc_mb" \
            -rss_limit_mb="$rss_limit_mb" -timeout="$timeout_s" -artifact_prefix="$out/findings/$name/" \
            >"$out/$name.log" 2>&1
    ) &
    names+=("$name")
    pids+=($!)
done

failed=0
for i in "${!names[@]}"; do
    name=${names[$i]}
    wait "${pids[$i]}" || true
    log=$out/$name.log
    last=$(grep -E '^#[0-9]+: cov:' "$log" | tail -n 1 || true)
    execs=$(sed -n 's/^#\([0-9]*\):.*/\1/p' <<<"$last")
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    faults=$(sed -n 's/.*oom\/timeout\/crash: \([0-9/]*\).*/\1/p' <<<"$last")
    secs=$(sed -n 's/.* time: \([0-9]*\)s.*/\1/p' <<<"$last")
    if [ -z "$last" ]; then
        # One process without fork mode: its own progress lines and final figures.
        last=$(grep -E '^#[0-9]+[[:space:]].* cov: ' "$log" | tail -n 1 || true)
        cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
        execs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)
        secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
        faults=n/a
    fi
    found=$(find "$out/findings/$name" -type f | wc -l)
    [ "$found" -eq 0 ] || failed=1
    printf 'campaign %-20s %12s execs in %6ss, cov %s, oom/timeout/crash %s, %s inputs kept\n' \
        "$name" "${execs:-?}" "${secs:-?}" "${cov:-?}" "${faults:-?}" "$found"
done
exit $failed
