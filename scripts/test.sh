#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: once on the normal build (build/) and
# once on a build with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), where any
# sanitizer report ends the test that made it with a failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/tsql-check/install.sh"

# Unoptimised, the sanitized build compiles in half the time, and the tests, which spend most
# of theirs in Qt, SQLite and child processes, hardly run slower; -g1 keeps the reports' line numbers.
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
bash "$root/scripts/build.sh" build
bash "$root/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug \
  "-DCMAKE_C_FLAGS_DEBUG=-g1 -O0" "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O0" \
  "-DCMAKE_C_FLAGS=$sanitize" "-DCMAKE_CXX_FLAGS=$sanitize" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" \
  "-DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=address,undefined"

status=0
echo "Tests:"
(cd "$root/build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2) || status=1

echo "Tests with AddressSanitizer and UndefinedBehaviorSanitizer:"
(cd "$root/build-asan" &&
  QT_QPA_PLATFORM=offscreen \
  ASAN_OPTIONS=detect_leaks=1 \
  LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j2) || status=1
bash "$root/scripts/fuzz.sh" || status=1
exit $status
