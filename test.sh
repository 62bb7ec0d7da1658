#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, then an ASan + UBSan build
# (clang) that also runs each fuzz target for a bounded time.
set -euo pipefail
NV_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$NV_ROOT/scripts/setup.sh"
JOBS=$(nproc)

nv_install_packages

echo "== normal build"
nv_build build
(cd "$NV_ROOT/build" && ctest --output-on-failure -j"$JOBS" --timeout 600)

echo "== sanitizer build"
nv_build build-asan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DNV_SANITIZE=ON -DNV_FUZZ=ON -DNV_BENCH=OFF
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
# Thread-local storage is not scanned: the driver's dynamic TLS blocks make
# LeakSanitizer's end-of-run scan crash now and then.
export LSAN_OPTIONS="suppressions=$NV_ROOT/tests/lsan.supp:print_suppressions=0:use_tls=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

(cd "$NV_ROOT/build-asan" && ctest --output-on-failure -j"$JOBS" --timeout 900)

if [ -x "$NV_ROOT/scripts/fuzz.sh" ]; then
  "$NV_ROOT/scripts/fuzz.sh" "$NV_ROOT/build-asan" 30
fi
echo "== all tests passed"
