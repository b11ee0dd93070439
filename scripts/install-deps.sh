#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests use.
# Does nothing when they are all present already.
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config libsdl2-dev libepoxy-dev libglm-dev libsqlite3-dev
      nlohmann-json3-dev libstb-dev libgtest-dev libgmock-dev libbenchmark-dev
      fonts-dejavu-core xvfb xauth libgl1-mesa-dri libegl-mesa0 libgles-dev imagemagick
      emscripten nodejs chromium
      clang-14 libclang-rt-14-dev  # clang: the sanitizer build and libFuzzer
      xdotool x11-utils)  # scripts/monkey.py
missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
# Node from elsewhere (nodesource) ships its own npm; Debian's node needs the package.
command -v npm >/dev/null || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "installing: ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2
