#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh --tests
cmake -S . -B build-check -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZT_SANITIZE=ON -DZT_WERROR=ON >/dev/null
cmake --build build-check -j "${ZT_JOBS:-$(nproc)}"
ctest --test-dir build-check --output-on-failure -j "${ZT_JOBS:-$(nproc)}"
