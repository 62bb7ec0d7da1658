#!/usr/bin/env bash
# Runs every fuzz target of a build (built with -DNV_FUZZ=ON by clang) for a
# bounded time, seeded with the broken-file fixtures. Fails on the first crash;
# the input that crashed is left in BUILD_DIR/fuzz-artifacts/ (copy it into
# tests/fixtures/lib3d/meshes/ as a regression fixture once fixed).
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS_PER_TARGET]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [SECONDS_PER_TARGET]" >&2
  exit 2
fi
NV_ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "$1" && pwd)
SECONDS_EACH=${2:-60}
SEEDS="$NV_ROOT/tests/fixtures/lib3d/meshes"
ARTIFACTS="$BUILD/fuzz-artifacts"
mkdir -p "$ARTIFACTS"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

targets=()
for target in "$BUILD"/fuzz/fuzz_*; do
  [ -x "$target" ] && targets+=("$target")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $BUILD/fuzz (configure with -DNV_FUZZ=ON and clang)" >&2
  exit 1
fi

for target in "${targets[@]}"; do
  name=$(basename "$target")
  # New inputs go to a scratch corpus; the fixtures stay as they are.
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' EXIT
  echo "== $name for ${SECONDS_EACH}s"
  if ! "$target" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$ARTIFACTS/$name-" \
      "$corpus" "$SEEDS" 2>"$BUILD/fuzz-$name.log"; then
    tail -n 40 "$BUILD/fuzz-$name.log" >&2
    echo "$name failed; the input is in $ARTIFACTS" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$BUILD/fuzz-$name.log" || true
  rm -rf "$corpus"
  trap - EXIT
done
echo "== fuzzing found nothing"
