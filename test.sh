#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
# The browser build, played in headless Chromium.
./scripts/test-web.sh
# Screenshot tests need a display; give them a virtual one when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x2000x24" ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"
fi
exec ctest --test-dir "$BUILD" --output-on-failure -j"$(nproc)"
