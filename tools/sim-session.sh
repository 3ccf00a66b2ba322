#!/usr/bin/env bash
# Runs the monitor against the receiver simulator in a scratch folder.
#   tools/sim-session.sh BUILD_DIR [zt options]           live: ZT.INI names COM1, and COM1 is
#                                                         the simulator's pseudo-terminal
#   tools/sim-session.sh --replay BUILD_DIR [zt options]  replay: a log the simulator wrote
# The folder is $ZT_SESSION_DIR when set, else a new one under /tmp; it is kept afterwards.
set -euo pipefail
replay=0
if [ "${1:-}" = "--replay" ]; then
    replay=1
    shift
fi
build="$(cd "${1:?usage: tools/sim-session.sh [--replay] BUILD_DIR [zt options]}" && pwd)"
shift
scratch="${ZT_SESSION_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/zt-session-XXXXXX")}"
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
        'LatWidth=200' 'LonWidth=200' 'LatFindWidth=200' 'LonFindWidth=200' > ZT.INI
}

if [ "$replay" = 1 ]; then
    write_ini NO
    "$build/bin/zt-sim" --write-log=ZT.LOG --records=20000
    echo "Replaying $scratch/ZT.LOG: choose Options / Replay, then Control / Go or Jump To..."
    exec "$build/bin/zt" "$@"
fi

write_ini COM1,9600,N,8,1
"$build/bin/zt-sim" --link="$scratch/ttySIM" > sim.out &
sim=$!
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 300); do [ -e "$scratch/ttySIM" ] && break; sleep 0.1; done
[ -e "$scratch/ttySIM" ] || { echo "zt-sim did not start" >&2; exit 1; }

echo "Live against the simulator in $scratch: choose Control / Go. The log is $scratch/ZT.LOG."
ZT_COM1="$scratch/ttySIM" "$build/bin/zt" "$@"
