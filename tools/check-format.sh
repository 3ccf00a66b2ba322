#!/usr/bin/env bash
# Checks that every C++ file of the project is laid out as .clang-format says, naming each line
# that is not; `clang-format -i FILE` mends a file.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
