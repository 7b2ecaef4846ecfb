#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; arguments go to ctest
# (./test.sh -R converter runs the converter's tests only).
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh
echo "==> Running the tests (ctest -j$(nproc)), each reported as it ends" >&2
cd build
ctest --output-on-failure -j"$(nproc)" "$@"
