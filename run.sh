#!/usr/bin/env bash
# Installs what is missing, builds the game and its data, and starts it.
# Arguments go to the game (./run.sh --help lists them).
set -euo pipefail
NV_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$NV_ROOT/scripts/setup.sh"

nv_install_packages
nv_build build
cd "$NV_ROOT/build/run"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "No display found: start it under a desktop, with xvfb-run ./run.sh, or ./run.sh --headless."
  exit 1
fi
exec ./duskport "$@"
