#!/usr/bin/env bash
# Runs every fuzz target of a build (built with -DNV_FUZZ=ON by clang) for a
# bounded time, as many at once as there are cores, each seeded from the folders
# its BUILD_DIR/fuzz/<target>.seeds names (tests/fixtures/fuzz/<loader>/ and the
# broken-file fixtures). Fails when a target crashed; the input that did it is
# left in BUILD_DIR/fuzz-artifacts/ (once it is mended, copy it into the target's
# first seed folder as a regression fixture: ctest replays those folders).
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [SECONDS_PER_TARGET]" >&2
  exit 2
fi
NV_ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "$1" && pwd)
SECONDS_EACH=${2:-60}
ARTIFACTS="$BUILD/fuzz-artifacts"
mkdir -p "$ARTIFACTS"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export NAVRO_HEADLESS=1 SDL_AUDIODRIVER=dummy

targets=()
for target in "$BUILD"/fuzz/fuzz_*; do
  [ -x "$target" ] && [ -f "$target" ] && targets+=("$target")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $BUILD/fuzz (configure with -DNV_FUZZ=ON and clang)" >&2
  exit 1
fi

# run_target TARGET: one bounded run; its output goes to BUILD/fuzz-NAME.log.
run_target() {
  local target=$1 name seeds=()
  name=$(basename "$target")
  if [ -f "$target.seeds" ]; then
    while IFS= read -r folder; do [ -n "$folder" ] && seeds+=("$folder"); done <"$target.seeds"
  else
    seeds=("$NV_ROOT/tests/fixtures/lib3d/meshes")
  fi
  # New inputs go to a scratch corpus; the fixtures stay as they are.
  local corpus
  corpus=$(mktemp -d)
  # A target's words (tests/fuzz/NAME.dict) let it reach past the first checks.
  local options=()
  [ -f "$NV_ROOT/tests/fuzz/$name.dict" ] && options+=("-dict=$NV_ROOT/tests/fuzz/$name.dict")
  local status=0
  "$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$ARTIFACTS/$name-" \
    "${options[@]}" "$corpus" "${seeds[@]}" >"$BUILD/fuzz-$name.log" 2>&1 || status=$?
  rm -rf "$corpus"
  return $status
}

# One run per core (eight at most): on 2 cores the phase takes half as long.
jobs_at_once=$(nproc)
[ "$jobs_at_once" -gt 8 ] && jobs_at_once=8 # each may take up to its 2 GB
declare -A running=() # pid -> target name
failed=()
reap() {
  local pid status=0
  wait -n -p pid || status=$?
  [ "$status" -ne 0 ] && failed+=("${running[$pid]}")
  unset "running[$pid]"
}
for target in "${targets[@]}"; do
  while [ ${#running[@]} -ge "$jobs_at_once" ]; do reap; done
  echo "== $(basename "$target") for ${SECONDS_EACH}s"
  run_target "$target" &
  running[$!]=$(basename "$target")
done
while [ ${#running[@]} -gt 0 ]; do reap; done

for target in "${targets[@]}"; do
  name=$(basename "$target")
  echo "== $name: $(grep -m1 -E '^stat::number_of_executed_units' "$BUILD/fuzz-$name.log" || echo "no stats")"
done
if [ ${#failed[@]} -gt 0 ]; then
  for name in "${failed[@]}"; do
    tail -n 40 "$BUILD/fuzz-$name.log" >&2
    echo "$name failed; the input is in $ARTIFACTS" >&2
  done
  exit 1
fi
echo "== fuzzing found nothing"
