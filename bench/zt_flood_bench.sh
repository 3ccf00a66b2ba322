#!/usr/bin/env bash
# The whole monitor against gpsd's own gpsdecode on a flood of NMEA 0183: 1,000,000 sentences
# (ten fixes a second, bench/nmea_flood.py) written onto a pseudo-terminal as fast as the
# monitor reads them, timed from the first byte to the last record logged, against gpsdecode
# reading the same sentences from the file into /dev/null; the median of three runs each.
# Target: the monitor no slower than gpsdecode. Given several build folders (another
# checkout's, say), it measures each in turn, side by side.
#
#   bench/zt_flood_bench.sh [BUILD_DIR]...     (default build-bench, a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --bench
builds=("${@:-build-bench}")
. bench/release_build.sh
release_builds zt
flood="$(pwd)/bench/nmea_flood.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$flood" write 1000000 "$work/flood.nmea"

median() { sort -n | sed -n 2p; }
row() { awk -v l="$1" -v s="$2" 'BEGIN { printf "%-40s %6.2f s\n", l, s }'; }

for _ in 1 2 3; do
    /usr/bin/time -f %e -o "$work/time" gpsdecode <"$work/flood.nmea" >/dev/null
    cat "$work/time"
done | median >"$work/gpsdecode"
row "gpsdecode" "$(cat "$work/gpsdecode")"
for build in "${builds[@]}"; do
    zt="$(cd "$build/bin" && pwd)/zt"
    for _ in 1 2 3; do
        rm -rf "$work/session" && mkdir "$work/session"
        python3 "$flood" flood "$zt" "$work/flood.nmea" "$work/session"
    done | median >"$work/zt"
    row "zt ($build)" "$(cat "$work/zt")"
done
