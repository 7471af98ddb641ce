#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
dir="${BUILD_DIR:-build}"
scripts/build.sh "$dir" "$@"
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
