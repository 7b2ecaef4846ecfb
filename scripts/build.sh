#!/usr/bin/env bash
# Installs what is missing and builds everything into build/. Each stage is told in a
# line, and the build's own progress follows, all on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
stage() { echo "==> $*" >&2; }

stage "Checking the Debian packages the project needs"
scripts/install-packages.sh
stage "Configuring build/ with CMake"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
stage "Building into build/ with $jobs jobs (a first build takes several minutes)"
# The targets already up to date say nothing.
cmake --build build -j"$jobs" 2>&1 | sed -u '/Built target /d' >&2
stage "Build done"
