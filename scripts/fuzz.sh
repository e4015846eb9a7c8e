#!/usr/bin/env bash
# Short fuzzing runs of pagecast's request inputs (layout file, expressions, packed page files)
# under AddressSanitizer and UndefinedBehaviorSanitizer, with libFuzzer, in build-fuzz/.
# Each target runs FUZZ_SECONDS (60) with a fixed seed on a copy of its corpus in the build
# folder; a crash, leak, sanitizer report, timeout or out-of-memory fails the run.
# Without clang or libFuzzer it skips, unless CI is set.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
fuzz="$root/pagecast/fuzz"
seconds="${FUZZ_SECONDS:-60}"
targets=(fuzz_layout fuzz_expression fuzz_page_file)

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

if ! { CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAGECAST_FUZZ=ON &&
  cmake --build "$build" -j2 --target pagecast_fuzz; } >"$probe/build.log" 2>&1; then
  tail -40 "$probe/build.log"
  echo "fuzz: the fuzz targets do not build"
  exit 1
fi

passed=0
failed=0
seed=1
for target in "${targets[@]}"; do
  name="${target#fuzz_}"
  run="$build/fuzz-run/$name"
  # The fuzzer adds what it finds to the corpus it is given: never the repository's.
  rm -rf "$run"
  mkdir -p "$run"
  cp -R "$fuzz/corpus/$name" "$run/corpus"
  dictionary=()
  [ -f "$fuzz/$name.dict" ] && dictionary=("-dict=$fuzz/$name.dict")
  if (cd "$run" &&
    UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/pagecast/fuzz/$target" -seed="$seed" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 \
      -max_len=16384 -artifact_prefix="$run/" -print_final_stats=1 "${dictionary[@]}" corpus \
      >"$run/log.txt" 2>&1); then
    passed=$((passed + 1))
    echo "fuzz: $name passed ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$run/log.txt" | grep -o '[0-9]*$') inputs)"
  else
    failed=$((failed + 1))
    echo "fuzz: $name FAILED; log $run/log.txt, input:"
    ls "$run" | grep -E '^(crash|leak|timeout|oom|slow-unit)-' | sed "s|^|  $run/|" || true
    grep -E 'ERROR:|runtime error:|SUMMARY:|==[0-9]+== ' "$run/log.txt" | head -20 || true
  fi
  seed=$((seed + 1))
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
