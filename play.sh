#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# --web: the browser build, served on a local port (--port N) for this machine and the phones around it.
if [ "${1:-}" = "--web" ]; then
  shift
  exec ./scripts/build-web.sh --serve "$@"
fi
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target darts-app darts-tool
exec "$BUILD/app/darts" "$@"
