#!/usr/bin/env bash
# Runs the monitor against the receiver simulator in a session folder.
#   zt-demo [zt options]           live: ZT.INI names COM1, and COM1 is the simulator's
#                                  pseudo-terminal; choose Control / Go
#   zt-demo --replay [zt options]  replay: a log the simulator wrote
#   zt-demo --nmea [zt options]    live, the simulator speaking NMEA 0183 at 38400 baud
#                                  (Receiver=NMEA); choose Control / Go
#   zt-demo --help | --version     this text, or the version; nothing is started or written
# zt and zt-sim are the ones beside this script (bin/ of the build or of the installation).
# The folder is $ZT_SESSION_DIR when set, else zenotrak/live, nmea or replay under the user's
# state directory ($XDG_STATE_HOME, by default ~/.local/state); the same folder serves every
# session of its kind, so the last one's log and the user's own ZT.INI stay there.
set -euo pipefail
replay=0
nmea=0
build="$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)"
# A question about the script is answered before anything of a session is made, wherever it
# stands among the arguments.
for argument in "$@"; do
    case "$argument" in
    --help)
        sed -n '2,12s/^# \{0,1\}//p' "$0"
        exit 0
        ;;
    --version)
        # The session's programs are of one build: the monitor's version is the script's.
        version="$("$build/bin/zt" --version)"
        echo "zt-demo ${version#zt }"
        exit 0
        ;;
    esac
done
case "${1:-}" in
--replay) replay=1; shift ;;
--nmea) nmea=1; shift ;;
esac
mode=live
[ "$replay" = 1 ] && mode=replay
[ "$nmea" = 1 ] && mode=nmea
scratch="${ZT_SESSION_DIR:-${XDG_STATE_HOME:-$HOME/.local/state}/zenotrak/$mode}"
mkdir -p "$scratch"
cd "$scratch"

# A ZT.INI of the user's in the folder is kept. Otherwise the session's names the port and starts
# the plot on the point the simulator's fixes wander around (its default --lat and --lon), 200 m
# across, with the truth there, so that the fixes are seen from the first one.
write_ini() {
    [ -f ZT.INI ] && return
    printf '%s\n' "CommPort=$1" \
        'TrueLat=N  51 28 40.44' 'TrueLon=W   0 00 05.40' 'TrueAlt=0' \
        'LatCenter=N  51 28 40.44' 'LonCenter=W   0 00 05.40' \
        'LatWidth=200' 'LonWidth=200' 'LatFindWidth=200' 'LonFindWidth=200' "${@:2}" > ZT.INI
}

if [ "$replay" = 1 ]; then
    write_ini NO
    "$build/bin/zt-sim" --write-log=ZT.LOG --records=20000
    echo "Replaying $scratch/ZT.LOG: choose Options / Replay, then Control / Go or Jump To..."
    exec "$build/bin/zt" "$@"
fi

if [ "$nmea" = 1 ]; then
    # The altitude plot is centred on the simulator's height above mean sea level (its --alt).
    write_ini COM1,38400,N,8,1 Receiver=NMEA AltCenter=45 AltWidth=20
    "$build/bin/zt-sim" --nmea --baud=38400 --link="$scratch/ttySIM" > sim.out &
else
    write_ini COM1,9600,N,8,1
    "$build/bin/zt-sim" --link="$scratch/ttySIM" > sim.out &
fi
sim=$!
# Ctrl-C in the terminal reaches the simulator too, which may have ended by the time this runs.
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 300); do [ -e "$scratch/ttySIM" ] && break; sleep 0.1; done
[ -e "$scratch/ttySIM" ] || { echo "zt-sim did not start" >&2; exit 1; }

echo "Live against the simulator in $scratch: choose Control / Go. The log is $scratch/ZT.LOG."
ZT_COM1="$scratch/ttySIM" "$build/bin/zt" "$@"
