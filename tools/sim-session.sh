#!/usr/bin/env bash
# Runs the monitor live against the receiver simulator: a scratch folder whose ZT.INI names COM1,
# COM1 being the simulator's pseudo-terminal. Usage: tools/sim-session.sh BUILD_DIR [zt options]
set -euo pipefail
build="$(cd "${1:?usage: tools/sim-session.sh BUILD_DIR [zt options]}" && pwd)"
shift
scratch="${ZT_SESSION_DIR:-$(mktemp -d "${TMPDIR:-/tmp}/zt-session-XXXXXX")}"
mkdir -p "$scratch"
cd "$scratch"
[ -f ZT.INI ] || printf 'CommPort=COM1,9600,N,8,1\n' > ZT.INI

"$build/bin/zt-sim" --link="$scratch/ttySIM" > sim.out &
sim=$!
trap 'kill "$sim" 2>/dev/null; wait "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "$scratch/ttySIM" ] && break; sleep 0.1; done
[ -e "$scratch/ttySIM" ] || { echo "zt-sim did not start" >&2; exit 1; }

echo "Live against the simulator in $scratch: choose Control / Go. The log is $scratch/ZT.LOG."
ZT_COM1="$scratch/ttySIM" "$build/bin/zt" "$@"
