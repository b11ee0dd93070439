#!/usr/bin/env bash
# Builds the browser version (build-web/page: index.html, darts.js, darts.wasm,
# darts.data) with Debian's emscripten. With --serve it then serves the page;
# the remaining arguments go to scripts/serve-web.mjs (--port N).
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's emscripten finds its node modules here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
BUILD=${WEB_BUILD_DIR:-build-web}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
emcmake cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$BUILD" -j"${JOBS:-$(nproc)}"
if [ "${1:-}" = "--serve" ]; then
  shift
  exec node scripts/serve-web.mjs --dir "$BUILD/page" "$@"
fi
