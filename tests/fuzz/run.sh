#!/usr/bin/env bash
# Builds the fuzz targets with clang in a build folder of their own, and runs them:
#   tests/fuzz/run.sh corpus [BUILD]           every target once over each input of its corpus
#                                              (fast and deterministic: the test command's step)
#   tests/fuzz/run.sh runs N [BUILD [TARGET...]]
#                                              each target (or those named) for N executions,
#                                              starting from its corpus; new inputs and any
#                                              crashing one are kept in BUILD/found/TARGET
# BUILD defaults to build-fuzz; ZT_JOBS sets the build's jobs, and ZT_FUZZ_SECONDS (when set)
# ends each run of `runs` after that many seconds even short of N. The targets' scratch files go
# to /dev/shm when there is one (a disk folder makes the file-writing targets a third as fast);
# TMPDIR, when set, chooses.
set -euo pipefail
source="$(cd "$(dirname "$0")/../.." && pwd)"
targets=(live_reader log_scan ini_file printer_definitions colour_prefs icon_file font script
    nmea_reader gpsd_reports capture_reader)

mode="${1:-}"
case "$mode" in
corpus) build="${2:-build-fuzz}" ;;
runs)
    runs="${2:?runs needs a number of executions}"
    build="${3:-build-fuzz}"
    [ $# -gt 3 ] && targets=("${@:4}")
    ;;
*)
    sed -n '2,12s/^# \{0,1\}//p' "$0"
    exit 2
    ;;
esac

mkdir -p "$build"
if ! { cmake -S "$source" -B "$build" -G Ninja -DZT_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_COMPILER=clang -DCMAKE_BUILD_TYPE=Debug &&
    cmake --build "$build" -j "${ZT_JOBS:-$(nproc)}"; } >"$build/build.out" 2>&1; then
    tail -n 40 "$build/build.out" >&2
    exit 1
fi

if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

failed=0
for t in "${targets[@]}"; do
    corpus="$source/tests/fuzz/corpus/$t"
    if [ "$mode" = corpus ]; then
        # Each input once, by name: no mutation, no time limit to hit.
        if ! "$build/bin/fuzz_$t" "$corpus"/* >"$build/fuzz_$t.out" 2>&1; then
            echo "fuzz_$t failed on its corpus:" >&2
            tail -n 30 "$build/fuzz_$t.out" >&2
            failed=1
        fi
    else
        found="$build/found/$t"
        mkdir -p "$found"
        echo "== fuzz_$t: $runs executions"
        # The pipeline's status is the fuzzer's (pipefail; the filter's own is kept out).
        if ! "$build/bin/fuzz_$t" -runs="$runs" -print_final_stats=1 -artifact_prefix="$found/" \
            -timeout=10 ${ZT_FUZZ_SECONDS:+-max_total_time="$ZT_FUZZ_SECONDS"} "$found" "$corpus" 2>&1 |
            { grep -E '^(#[0-9]+.*DONE|stat::|==[0-9]+==|SUMMARY|oracle)' || true; }; then
            failed=1
        fi
    fi
done
exit "$failed"
