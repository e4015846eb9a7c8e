#!/usr/bin/env bash
# Configures and builds everything (two jobs: the machines have two cores).
# Usage: build.sh [FOLDER [CMAKE_ARGUMENTS...]]; FOLDER is relative to the repository, build/ by default.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
folder="$root/${1:-build}"
shift $(( $# > 0 ? 1 : 0 ))
# Ninja for a new folder; a folder configured earlier keeps the generator it was made with.
generator=()
[ ! -f "$folder/CMakeCache.txt" ] && command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$root" -B "$folder" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$folder" -j2
