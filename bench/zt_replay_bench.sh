#!/usr/bin/env bash
# The time a replay takes a record, the whole monitor run headless on the script's clock (so a
# run takes only as long as its work) at its fastest speed through a simulator-made log to its
# end: the difference between a log of 200,000 records and one of 1,000, over the 199,000
# records between them, the median of three runs. Target: under 2 us a record. Given several
# build folders (another checkout's, say), it measures each in turn, side by side.
#
#   bench/zt_replay_bench.sh [BUILD_DIR]...     (default build-bench, a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --bench
builds=("${@:-build-bench}")
. bench/release_build.sh
release_builds zt zt-sim
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
first="$(cd "${builds[0]}/bin" && pwd)"
faster=$(printf 'click 12 177\n%.0s' 1 2 3 4 5 6) # the plot's faster button: 100 % to 6400 %
for records in 1000 200000; do
    mkdir "$work/$records"
    "$first/zt-sim" --write-log="$work/$records/ZT.LOG" --records=$records >/dev/null
    printf 'menu Options/Replay\n%s\nmenu Control/Go\nwait 1100000\nkey Enter\nmenu File/Quit\n' \
        "$faster" >"$work/$records/run.scr"
done

seconds() { # zt, records: the median of three runs, in seconds
    local runs=()
    for _ in 1 2 3; do
        (cd "$work/$2" && /usr/bin/time -f %e -o time "$1" --display=headless --clock=script \
            --script=run.scr --trace=trace.txt >/dev/null 2>&1)
        runs+=("$(cat "$work/$2/time")")
    done
    printf '%s\n' "${runs[@]}" | sort -n | sed -n 2p
}

for build in "${builds[@]}"; do
    zt="$(cd "$build/bin" && pwd)/zt"
    small=$(seconds "$zt" 1000)
    large=$(seconds "$zt" 200000)
    awk -v b="$build" -v s="$small" -v l="$large" \
        'BEGIN { printf "%-40s %6.2f s for 200,000 records  %5.2f us a record\n", b, l, (l - s) * 1e6 / 199000 }'
done
