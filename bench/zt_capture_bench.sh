#!/usr/bin/env bash
# Large captures through the whole monitor, headless on the script's clock: how long a 1 GB NMEA
# capture takes to show its first fix (the run from start to the end of a single step), and a
# Jump To past the last fix of a capture of 10 million sentences; with the peak memory of each.
# Targets: under 0.5 s, under 2 s, under 50 MB. The captures are made in a temporary folder and
# removed at the end.
#
#   bench/zt_capture_bench.sh [BUILD_DIR]     (default build-bench, a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
. bench/release_build.sh
release_build "$build" zt
zt="$(cd "$build/bin" && pwd)/zt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/big_capture.py 10000000 >"$work/ten.nmea"
(cat "$work/ten.nmea" && head -c 310000000 "$work/ten.nmea") >"$work/gig.nmea"
printf 'CommPort=NO\n' >"$work/ZT.INI"
printf 'click 12 235\nwait 50\nmenu File/Quit\n' >"$work/first.scr"
# The wait lets the jump run to its end: a key waiting behind it would stop it.
printf 'menu Control/Jump To...\ntext 99999999\nkey Enter\nwait 100000\nkey Enter\nmenu File/Quit\n' \
    >"$work/last.scr"
cd "$work"
echo "first fix of a 1 GB capture:"
farm-bench -n 5 --timeout 300 -- "$zt" --display=headless --clock=script --script=first.scr \
    --trace=first.txt gig.nmea | grep -E 'wall|peak'
echo "Jump To past the last fix of 10 million sentences:"
farm-bench -n 3 --warmup 0 --timeout 600 -- "$zt" --display=headless --clock=script \
    --script=last.scr --trace=last.txt ten.nmea | grep -E 'wall|peak'
grep -q 'EOF reached.' last.txt || { echo "the jump did not reach the end" >&2; exit 1; }
