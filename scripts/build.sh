#!/usr/bin/env bash
# Configures and builds everything (two jobs: the machines have two cores).
# Usage: build.sh [FOLDER [CMAKE_ARGUMENTS...]]; FOLDER is relative to the repository, build/ by default.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
folder="$root/${1:-build}"
shift $(( $# > 0 ? 1 : 0 ))
cmake -S "$root" -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$folder" -j2
