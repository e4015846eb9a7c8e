#!/usr/bin/env bash
# Short fuzzing runs of what requests can feed the programs: pagecast's layout file, expressions
# and packed page files, and the print component's page pictures (packed and plain metafiles),
# under AddressSanitizer and UndefinedBehaviorSanitizer, with libFuzzer, in build-fuzz/ (or the
# folder FUZZ_BUILD_DIR names).
# Each target runs FUZZ_SECONDS (60) with a fixed seed on a copy of its corpus in the build
# folder, two targets at a time; a crash, leak, sanitizer report, timeout or out-of-memory fails
# the run. Without clang or libFuzzer it skips, unless CI is set.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
parallel=2
# Folder of the target's sources (corpus/<name>/ and <name>.dict beside them), then the target.
targets=(
  pagecast/fuzz:fuzz_layout
  pagecast/fuzz:fuzz_expression
  pagecast/fuzz:fuzz_page_file
  printclient/fuzz:fuzz_packed_picture
  printclient/fuzz:fuzz_metafile
)

# A tool missing on a developer's machine is not a failure; in CI it is.
missing() {
  if [ -n "${CI:-}" ]; then
    echo "fuzz: $1; failing because CI is set" >&2
    exit 1
  fi
  echo "fuzz: skipped, $1"
  exit 0
}

command -v clang >/dev/null && command -v clang++ >/dev/null || missing "clang is not installed"
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }' >"$probe/probe.cpp"
clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null ||
  missing "libFuzzer is not available to clang (package libclang-rt-dev)"

generator=()
[ ! -f "$build/CMakeCache.txt" ] && command -v ninja >/dev/null && generator=(-G Ninja)
if ! { CC=clang CXX=clang++ cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPAGECAST_FUZZ=ON -DPRINTCLIENT_FUZZ=ON &&
  cmake --build "$build" -j2 --target pagecast_fuzz printclient_fuzz; } >"$probe/build.log" 2>&1; then
  tail -40 "$probe/build.log"
  echo "fuzz: the fuzz targets do not build"
  exit 1
fi

# Runs one target and leaves "passed <inputs>" or "failed" in its run folder.
fuzz_one() {
  local folder="$1" target="$2" seed="$3"
  local name="${target#fuzz_}"
  local run="$build/fuzz-run/$name"
  # The fuzzer adds what it finds to the corpus it is given: never the repository's.
  rm -rf "$run"
  mkdir -p "$run"
  cp -R "$root/$folder/corpus/$name" "$run/corpus"
  local dictionary=()
  [ -f "$root/$folder/$name.dict" ] && dictionary=("-dict=$root/$folder/$name.dict")
  # Caches of system libraries that live as long as the process are listed beside the targets.
  local leaks=""
  [ -f "$root/$folder/lsan.supp" ] && leaks="suppressions=$root/$folder/lsan.supp"
  if (cd "$run" &&
    UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS="$leaks" \
    "$build/$folder/$target" -seed="$seed" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 \
      -max_len=16384 -artifact_prefix="$run/" -print_final_stats=1 "${dictionary[@]}" corpus \
      >"$run/log.txt" 2>&1); then
    echo "passed $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$run/log.txt" | grep -o '[0-9]*$')" >"$run/result"
  else
    echo failed >"$run/result"
  fi
}

seed=1
for entry in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do
    wait -n || true
  done
  fuzz_one "${entry%%:*}" "${entry##*:}" "$seed" &
  seed=$((seed + 1))
done
wait

passed=0
failed=0
for entry in "${targets[@]}"; do
  target="${entry##*:}"
  name="${target#fuzz_}"
  run="$build/fuzz-run/$name"
  result="$(cat "$run/result" 2>/dev/null || echo failed)"
  if [ "${result%% *}" = passed ]; then
    passed=$((passed + 1))
    echo "fuzz: $name passed (${result#passed } inputs)"
  else
    failed=$((failed + 1))
    echo "fuzz: $name FAILED; log $run/log.txt, input:"
    ls "$run" | grep -E '^(crash|leak|timeout|oom|slow-unit)-' | sed "s|^|  $run/|" || true
    grep -E 'ERROR:|runtime error:|SUMMARY:|==[0-9]+== ' "$run/log.txt" | head -20 || true
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
