#!/usr/bin/env bash
# zt-log on simulator logs of 100,000 and 1,000,000 records: the wall-clock time and the largest
# resident memory of `check` and of `export --format gpx`. The times should stay under a second
# for the million records, and the memory the same for both sizes (the tool streams).
#
#   bench/zt_log_bench.sh [BUILD_DIR]     (default build-bench, a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --bench
build=${1:-build-bench}
. bench/release_build.sh
release_build "$build" zt-log zt-sim
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() { # label, command...
    local label=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null
    read -r seconds kilobytes <"$work/time"
    printf '%-34s %6.2f s %8d KB\n' "$label" "$seconds" "$kilobytes"
}

for records in 100000 1000000; do
    log="$work/sim-$records.log"
    "$build/bin/zt-sim" --write-log="$log" --records="$records" --start=725000000 >/dev/null
    printf '%d records, %d bytes\n' "$records" "$(stat -c %s "$log")"
    measure "  zt-log check" "$build/bin/zt-log" check "$log"
    measure "  zt-log export --format gpx -o" "$build/bin/zt-log" export "$log" --format gpx \
        -o "$work/track.gpx"
    measure "  zt-log export --format kml -o" "$build/bin/zt-log" export "$log" --format kml \
        -o "$work/track.kml"
done
