#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it.
# Arguments go to the game (./run.sh --help lists them).
set -euo pipefail
NV_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$NV_ROOT/scripts/setup.sh"

nv_step "packages"
nv_install_packages "${NV_PLAY_PACKAGES[@]}"
nv_step "configure"
if [ -f "$NV_ROOT/build/CMakeCache.txt" ]; then
  # A folder that ./test.sh configured keeps its tests; only the game is built here.
  nv_configure build
else
  nv_configure build -DNV_TESTS=OFF -DNV_BENCH=OFF
fi
nv_step "build"
nv_build build duskport navro3d meshconv meshinfo
nv_step "data"
nv_build build gamedata

# The game opens a window unless it only prints its help or runs headless.
opens_window=1
for arg in "$@"; do
  case "$arg" in
    --help | -h | --headless) opens_window=0 ;;
  esac
done
[ "${NAVRO_HEADLESS:-0}" = 1 ] && opens_window=0
if [ $opens_window = 1 ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: start it under a desktop, with xvfb-run ./run.sh, or ./run.sh --headless."
  exit 1
fi
nv_step "start"
cd "$NV_ROOT/build/run"
exec ./duskport "$@"
