#!/usr/bin/env bash
# The long soak: the soak test (tests/game/soak) on every shipped level for MINUTES
# of virtual time each (60 by default), one process per level, JOBS at a time.
# Usage: scripts/soak.sh [BUILD_DIR [MINUTES [JOBS]]]   (SOAK_LEVELS="3,7" picks levels)
# Each level's output goes to BUILD_DIR/soak/levelN.log; the summary prints each
# level's result and its memory lines, and the exit status is 1 if any level failed.
set -euo pipefail
NV_ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$NV_ROOT/build}" && pwd)
MINUTES=${2:-60}
JOBS=${3:-$(nproc)}
PROGRAM="$BUILD/tests/game_soak_test_soak"
LOGS="$BUILD/soak"

if [ ! -x "$PROGRAM" ]; then
  echo "no $PROGRAM: cmake --build $BUILD --target duskport gamedata game_soak_test_soak" >&2
  exit 2
fi
mkdir -p "$LOGS"
if [ -z "${SOAK_LEVELS:-}" ] || [ "$SOAK_LEVELS" = all ]; then
  LEVELS=$(seq 0 21)
else
  LEVELS=$(tr ',' ' ' <<<"$SOAK_LEVELS")
fi
# A sanitizer build reports the way test.sh has it: the first report ends the run.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$NV_ROOT/tests/lsan.supp:print_suppressions=0:use_tls=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export NAVRO_HEADLESS=1 SDL_AUDIODRIVER=dummy PROGRAM LOGS MINUTES
export RUN_DIR="$BUILD/run"

echo "soak: levels $(echo $LEVELS), $MINUTES virtual minutes each, $JOBS at a time; logs in $LOGS"
# shellcheck disable=SC2016
printf '%s\n' $LEVELS | xargs -P "$JOBS" -I{} bash -c '
  cd "$RUN_DIR"
  if SOAK_LEVELS={} SOAK_MINUTES="$MINUTES" "$PROGRAM" >"$LOGS/level{}.log" 2>&1; then
    echo "level {}: passed"
  else
    echo "level {}: FAILED (see $LOGS/level{}.log)"
  fi' | tee "$LOGS/results.txt"
for level in $LEVELS; do grep -h "^soak level" "$LOGS/level$level.log" || true; done
if grep -q FAILED "$LOGS/results.txt"; then exit 1; fi
echo "soak: every level passed"
