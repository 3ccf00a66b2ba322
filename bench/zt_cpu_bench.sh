#!/usr/bin/env bash
# The share of one core the whole monitor takes, run headless for 20 s of each: live against the
# receiver simulator at 9600 baud (Go, every packet logged), live against it speaking NMEA 0183
# at 4800 baud, a replay that is open but stopped, and the program idle with no link open, for
# comparison. The live ones should stay under 3 % (NMEA no higher than the native receiver),
# the stopped replay under 1 %.
#
#   bench/zt_cpu_bench.sh [BUILD_DIR]     (default build-bench, a Release build)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --bench
build=${1:-build-bench}
. bench/release_build.sh
release_build "$build" zt zt-sim
bin="$(cd "$build/bin" && pwd)"
work=$(mktemp -d)
sim=
trap '[ -n "$sim" ] && kill "$sim" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

measure() { # label, script, environment...
    local label=$1 script=$2
    shift 2
    printf '%s' "$script" >run.scr
    env "$@" /usr/bin/time -f "%e %U %S" -o time "$bin/zt" --display=headless --script=run.scr \
        >/dev/null 2>&1
    read -r seconds user system <time
    awk -v l="$label" -v s="$seconds" -v u="$user" -v y="$system" \
        'BEGIN { printf "%-34s %6.2f s  %5.2f s CPU  %5.2f %% of a core\n", l, s, u + y, 100 * (u + y) / s }'
}

# LABEL ZT.INI-TEXT SIMULATOR-OPTIONS...: the monitor live for 20 s against the simulator on a
# fixed path, logging what it sends.
measure_live() {
    local label=$1 ini=$2
    shift 2
    rm -f ttySIM ZT.LOG
    printf '%s' "$ini" >ZT.INI
    "$bin/zt-sim" "$@" --link="$work/ttySIM" >sim.out &
    sim=$!
    for _ in $(seq 50); do [ -e ttySIM ] && break; sleep 0.1; done
    measure "$label" $'menu Control/Go\nwait 20000\nmenu File/Quit\n' ZT_COM1="$work/ttySIM"
    printf '  %d bytes logged\n' "$(stat -c %s ZT.LOG)"
    kill "$sim"
    wait "$sim" 2>/dev/null || true
    sim=
}

measure_live "live against the simulator" $'CommPort=COM1,9600,N,8,1\n' --baud=9600
# The same against the simulator speaking NMEA 0183 of four satellite systems at 38400 baud, a
# fix a second.
measure_live "live against the NMEA simulator" $'CommPort=COM1,38400,N,8,1\nReceiver=NMEA\n' \
    --nmea --baud=38400

rm ZT.INI
"$bin/zt-sim" --write-log=ZT.LOG --records=20000 >/dev/null
measure "replay open, stopped" \
    $'menu Options/Replay\nmenu Control/Go\nwait 200\nmenu Control/Stop\nwait 20000\nmenu File/Quit\n'
measure "idle, no link open" $'wait 20000\nmenu File/Quit\n'
