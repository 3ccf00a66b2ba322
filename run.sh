#!/usr/bin/env bash
# Builds the program and starts it on the SDL display, live against the receiver simulator.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
exec tools/sim-session.sh build "$@"
