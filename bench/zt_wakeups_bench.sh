#!/usr/bin/env bash
# How often the monitor wakes and how much of a core it takes live on a 1 Hz gpsd stream, beside
# gpsd's own clients on the same stream: one gpsd fed by gpsfake (a GGA and an RMC a second),
# watched in turn for the same time by the monitor on its SDL window under Xvfb, the monitor
# headless, cgps (in a pseudo-terminal) and xgps (under the same Xvfb). Wake-ups are the
# voluntary context switches of all the process's threads, a second; the share of a core is its
# user and system time over the time watched. A second program (zt as built before a change) is
# measured the same way in the same run, for a side-by-side comparison. Then each zt headless on
# a 1 Hz NMEA receiver, the simulator on a pseudo-terminal.
# Target: the monitor wakes no more often than its work needs and takes no more than cgps.
#
#   bench/zt_wakeups_bench.sh [BUILD_DIR [BASELINE_ZT]]   (default build-bench, a Release build)
#   ZT_BENCH_SECONDS=60 bench/zt_wakeups_bench.sh                 (default 30 s each)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --bench
seconds=${ZT_BENCH_SECONDS:-30}
build=${1:-build-bench}
bench="$(pwd)/bench"
. bench/release_build.sh
. bench/gpsd_port.sh
release_build "$build" zt zt-sim
simulator="$(cd "$build/bin" && pwd)/zt-sim"
programs=("$(cd "$build/bin" && pwd)/zt")
[ $# -ge 2 ] && programs+=("$(cd "$(dirname "$2")" && pwd)/$(basename "$2")")
work=$(mktemp -d)
children=()
trap 'for p in "${children[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>display 2>xvfb.err &
children+=($!)
for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
export DISPLAY=":$(cat display)"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

# A 1 Hz receiver: a GGA and an RMC every second, for ten minutes, looped by gpsfake.
python3 "$bench/one_hertz_fixes.py" >fixes.nmea
port=$(gpsd_port)
start_gpsfake -q -c 0.5 -P "$port" fixes.nmea >gpsfake.out 2>&1 &
children+=($!)
sleep 3

# The voluntary context switches of every thread of a process, and its user + system ticks.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'; }
ticks() { awk '{ print $14 + $15 }' /proc/"$1"/stat; }

# LABEL PID: watches the running process for the measured time, after five seconds to settle.
watch_process() {
    local label=$1 pid=$2
    sleep 5
    local s0 t0 s1 t1
    s0=$(switches "$pid")
    t0=$(ticks "$pid")
    sleep "$seconds"
    s1=$(switches "$pid")
    t1=$(ticks "$pid")
    awk -v l="$label" -v s="$((s1 - s0))" -v t="$((t1 - t0))" -v d="$seconds" -v hz="$(getconf CLK_TCK)" \
        'BEGIN { printf "%-60s %6.1f wake-ups a second  %5.2f %% of a core\n", l, s / d, 100 * t / hz / d }'
    # The monitor ends on SIGINT as Quit does; xgps does not, and is ended after two seconds.
    kill -INT "$pid" 2>/dev/null || true
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

printf 'CommPort=NO\nReceiver=GPSD,127.0.0.1:%s\n' "$port" >ZT.INI
printf 'menu Control/Go\nwait %s\nmenu File/Quit\n' "$(((seconds + 30) * 1000))" >run.scr
echo "A 1 Hz stream from gpsfake through gpsd, ${seconds} s each:"
# Each run starts on no log, so that Go asks nothing.
for zt in "${programs[@]}"; do
    rm -f ZT.LOG ZT.nmea
    "$zt" --scale=1 --script=run.scr >/dev/null 2>&1 &
    watch_process "$zt, SDL window" $!
    rm -f ZT.LOG ZT.nmea
    "$zt" --display=headless --script=run.scr >/dev/null 2>&1 &
    watch_process "$zt, headless" $!
done
script -q -c "cgps 127.0.0.1:$port" /dev/null >/dev/null 2>&1 &
wrapper=$!
sleep 1
watch_process "cgps (in a pseudo-terminal)" "$(pgrep -P "$wrapper" cgps)"
kill "$wrapper" 2>/dev/null || true
xgps "127.0.0.1:$port" >/dev/null 2>&1 &
watch_process "xgps (on the same X server)" $!

# The same on a 1 Hz NMEA receiver: the simulator's sentences on a pseudo-terminal.
"$simulator" --nmea --link="$work/ttyNMEA" >simulator.out 2>&1 &
children+=($!)
for _ in $(seq 100); do [ -e ttyNMEA ] && break; sleep 0.1; done
printf 'CommPort=COM1\nReceiver=NMEA\n' >ZT.INI
echo "A 1 Hz NMEA receiver (zt-sim --nmea) on a pseudo-terminal, ${seconds} s each:"
for zt in "${programs[@]}"; do
    rm -f ZT.LOG ZT.nmea
    ZT_COM1="$work/ttyNMEA" "$zt" --display=headless --script=run.scr >/dev/null 2>&1 &
    watch_process "$zt, headless, NMEA" $!
done
