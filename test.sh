#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test; then
# the sanitizer job: the same suites built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
BUILD=${BUILD_DIR:-build}

# Screenshot tests need a display; give them a virtual one when there is none.
run_suites() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x2000x24" ctest --test-dir "$1" --output-on-failure -j"$(nproc)"
  else
    ctest --test-dir "$1" --output-on-failure -j"$(nproc)"
  fi
}

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
# The browser build, played in headless Chromium.
./scripts/test-web.sh
run_suites "$BUILD"

# Sanitizer job (SANITIZE=0 skips it). clang, so that the same build also
# carries libFuzzer's instrumentation for the fuzz targets.
if [ "${SANITIZE:-1}" != 0 ]; then
  SAN=${SANITIZE_BUILD_DIR:-build-sanitize}
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$SAN" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDARTS_FUZZ=ON -DDARTS_BUILD_BENCH=OFF >/dev/null
  cmake --build "$SAN" -j"$(nproc)"
  cc -shared -fPIC -o "$SAN/keep_libraries.so" tests/sanitizer/keep_libraries.c
  LD_PRELOAD="$PWD/$SAN/keep_libraries.so" \
  LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS="print_stacktrace=1" \
    run_suites "$SAN"
  BUILD="$SAN" scripts/fuzz.sh "${FUZZ_SECONDS:-5}"
fi
