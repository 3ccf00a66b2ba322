#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh --tests
cmake -S . -B build-check -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZT_SANITIZE=ON -DZT_WERROR=ON >/dev/null
cmake --build build-check -j "${ZT_JOBS:-$(nproc)}"
# A test that fails is run once more before the run counts it failed: a few tests keep real
# time against a real gpsd, cupsd or X server, and on a machine loaded by the whole suite side
# by side one of them now and then misses its moment. A test that fails twice fails the run,
# and ctest's output names every test that needed the second run.
ctest --test-dir build-check --output-on-failure -j "${ZT_JOBS:-$(nproc)}" --repeat until-pass:2
