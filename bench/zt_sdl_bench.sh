#!/usr/bin/env bash
# The whole monitor on its real SDL window, in an X server without a screen (Xvfb, no graphics
# card): the share of one core and the resident memory over 60 s each of the program idle, live
# against the receiver simulator and replaying at 6400 %; the time from start to the first
# frame the window shows; the mean spacing of the records shown at 6400 %. When gpsd's xgps is
# there it watches a 1 Hz stream from gpsfake for 60 s in the same run, for the ratios.
# Targets: live at most half of xgps, idle under 0.2 %, replay under 5 %, memory under 25 MB,
# the first frame within 60 ms, the spacing 5.0 ms within 0.2 ms.
#
#   bench/zt_sdl_bench.sh [BUILD_DIR]     (default build-bench, a Release build)
#   ZT_BENCH_SECONDS=20 bench/zt_sdl_bench.sh    (a shorter run)
#   ZT_BENCH_GPSD_PORT=PORT bench/zt_sdl_bench.sh    (gpsfake's gpsd on that port)
#
# Two runs side by side do not collide: each X server takes a display no other uses (Xvfb's
# -displayfd), and gpsfake's gpsd a port the kernel gives as free, unless one is named.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
seconds=${ZT_BENCH_SECONDS:-60}

# Set-up: the X server, and gpsd's programs for the comparison.
tools/install-deps.sh --bench

bench="$(pwd)/bench"
. bench/release_build.sh
. bench/gpsd_port.sh
release_build "$build" zt zt-sim zt-log
bin="$(cd "$build/bin" && pwd)"
work=$(mktemp -d)
children=()
trap 'for p in "${children[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

# An X server of its own; its screen in a file, for the first-frame timing.
mkdir fb
Xvfb -displayfd 3 -screen 0 1280x1024x24 -fbdir "$work/fb" -nolisten tcp 3>display 2>xvfb.err &
children+=($!)
for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
export DISPLAY=":$(cat display)"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

# Runs a command for its time under /usr/bin/time and prints its share of a core and its
# largest resident memory; the share (a percentage) is left in $share.
measure() { # label, command...
    local label=$1
    shift
    /usr/bin/time -f "%e %U %S %M" -o time "$@" >/dev/null 2>&1 || true
    # The last line: a command that ended with a status of its own has it said first.
    read -r elapsed user system kb < <(tail -n 1 time)
    share=$(awk -v e="$elapsed" -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", 100 * (u + s) / e }')
    awk -v l="$label" -v e="$elapsed" -v u="$user" -v s="$system" -v k="$kb" -v c="$share" \
        'BEGIN { printf "%-36s %6.1f s  %5.2f s CPU  %5.2f %% of a core  %5.1f MB resident\n", l, e, u + s, c, k / 1024 }'
}

script() { # text: the script of the next run, run.scr
    printf '%s' "$1" >run.scr
}
zt=("$bin/zt" --script=run.scr --trace=trace.txt)

wait_ms=$((seconds * 1000))
echo "The monitor on its SDL window under Xvfb ($DISPLAY), ${seconds} s each:"
script "wait $wait_ms
menu File/Quit
"
measure "idle" "${zt[@]}"
idle=$share

printf 'CommPort=COM1,9600,N,8,1\n' >ZT.INI
"$bin/zt-sim" --link="$work/ttySIM" >sim.out &
sim=$!
children+=("$sim")
for _ in $(seq 100); do [ -e ttySIM ] && break; sleep 0.1; done
script "menu Control/Go
wait $wait_ms
menu File/Quit
"
ZT_COM1="$work/ttySIM" measure "live against the simulator" "${zt[@]}"
live=$share
kill "$sim"
wait "$sim" 2>/dev/null || true
rm ZT.INI ZT.LOG

# The plot's faster button six times: from 100 % to 6400 %.
faster=$(printf 'click 12 177\n%.0s' 1 2 3 4 5 6)
"$bin/zt-sim" --write-log=ZT.LOG --records=$((seconds * 300)) >/dev/null
script "menu Options/Replay
$faster
menu Control/Go
wait $wait_ms
menu Control/Stop
menu File/Quit
"
measure "replay at 6400 %" "${zt[@]}"

# The spacing: a log of about 20 s of shown records at 5 ms, from Go to the end of the file.
"$bin/zt-sim" --write-log=ZT.LOG --records=4300 >/dev/null
shown=$("$bin/zt-log" check ZT.LOG | awk '$1 == "id" && ($2 == 14 || $2 == 17 || $2 == 26) { n += $NF } END { print n }')
rm -f trace.txt
script "menu Options/Replay
$faster
menu Control/Go
wait 60000
key Enter
menu File/Quit
"
"${zt[@]}" >/dev/null 2>&1 &
replay=$!
children+=("$replay")
go=
while kill -0 "$replay" 2>/dev/null; do
    now=$(date +%s%N)
    if [ -z "$go" ] && grep -q '^menu "Control" "Go"' trace.txt 2>/dev/null; then go=$now; fi
    if [ -n "$go" ] && grep -q 'EOF reached on replay log file' trace.txt 2>/dev/null; then
        eof=$now
        break
    fi
    sleep 0.005
done
kill "$replay" 2>/dev/null || true
wait "$replay" 2>/dev/null || true
awk -v n="$shown" -v g="$go" -v e="$eof" \
    'BEGIN { printf "%-36s %d records shown in %.3f s: %.3f ms apart on average\n", "spacing at 6400 %", n, (e - g) / 1e9, (e - g) / 1e6 / n }'

# Start to the first frame the window shows: the menu bar's white in the window's corner, the
# window alone on a screen of its own size.
mkdir fb1
Xvfb -displayfd 3 -screen 0 640x480x24 -fbdir "$work/fb1" -nolisten tcp 3>display1 2>>xvfb.err &
children+=($!)
for _ in $(seq 100); do [ -s display1 ] && break; sleep 0.1; done
printf 'wait 300\nmenu File/Quit\n' >first.scr
DISPLAY=":$(cat display1)" python3 - "$bin/zt" "$work/fb1/Xvfb_screen0" <<'PY'
import mmap, statistics, struct, subprocess, sys, time
program, screen = sys.argv[1], sys.argv[2]
times = []
for run in range(11):
    with open(screen, "rb") as f:
        fb = mmap.mmap(f.fileno(), 0, access=mmap.ACCESS_READ)
        header = struct.unpack(">25I", fb[:100])
        first = header[0] + header[19] * 12        # the pixels follow the header and colours
        corner = lambda: struct.unpack("<I", fb[first:first + 4])[0] & 0xFFFFFF
        start = time.perf_counter()
        zt = subprocess.Popen([program, "--scale=1", "--script=first.scr"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while corner() != 0xFFFFFF and time.perf_counter() - start < 10:
            time.sleep(0.0005)
        times.append((time.perf_counter() - start) * 1000)
        zt.wait()
        # The next run starts on a black screen again, once the server has settled from the
        # last client's end: a user starts the program once, not straight after another ended.
        while corner() == 0xFFFFFF and time.perf_counter() - start < 20:
            time.sleep(0.01)
        time.sleep(1)
print("%-36s %.0f ms (median of %d; %.0f to %.0f)" % ("start to the first frame shown",
      statistics.median(times), len(times), min(times), max(times)))
PY

if command -v xgps >/dev/null && command -v gpsfake >/dev/null; then
    # A 1 Hz stream: a fix (GGA and RMC) every second, round the simulator's point.
    python3 "$bench/one_hertz_fixes.py" >fixes.nmea
    port=$(gpsd_port)
    start_gpsfake -q -c 0.5 -P "$port" fixes.nmea >gpsfake.out 2>&1 &
    children+=($!)
    sleep 3
    measure "xgps watching gpsfake at 1 Hz" timeout -s INT "$seconds" xgps "127.0.0.1:$port"
    xgps_share=$share
    awk -v z="$live" -v x="$xgps_share" -v i="$idle" \
        'BEGIN { if (x > 0) printf "live / xgps: %.2f (target 0.5 or less); idle / xgps: %.2f\n", z / x, i / x }'
else
    echo "(no xgps here: no comparison)"
fi
