#!/usr/bin/env bash
# Builds the monitor, the receiver simulator and the manual pages (man -l build/share/man/man1/
# zt.1.gz reads one), and starts the monitor on the SDL display, live against the simulator, in
# the session folder zt-demo keeps under ~/.local/state/zenotrak.
# Arguments are passed on to zt (--scale=2: a small window on a large screen); ZT_JOBS sets the
# number of build jobs.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "${ZT_JOBS:-$(nproc)}" --target zt zt-sim zt_demo zt_man
exec build/bin/zt-demo "$@"
