#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, then an ASan + UBSan build
# (clang) that also runs each fuzz target for a bounded time.
set -euo pipefail
NV_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$NV_ROOT/scripts/setup.sh"
JOBS=$(nproc)

nv_step "packages"
nv_install_packages "${NV_PLAY_PACKAGES[@]}" "${NV_TEST_PACKAGES[@]}"

nv_step "normal build"
nv_configure build -DNV_TESTS=ON -DNV_BENCH=ON
nv_build build
nv_step "normal tests"
(cd "$NV_ROOT/build" && ctest --output-on-failure -j"$JOBS" --timeout 600)

nv_step "sanitizer build"
nv_configure build-asan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DNV_SANITIZE=ON -DNV_FUZZ=ON -DNV_TESTS=ON -DNV_BENCH=OFF
nv_build build-asan
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
# Thread-local storage is not scanned: the driver's dynamic TLS blocks make
# LeakSanitizer's end-of-run scan crash now and then.
export LSAN_OPTIONS="suppressions=$NV_ROOT/tests/lsan.supp:print_suppressions=0:use_tls=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Reports name every frame, and the suppressions that match libc's internals by
# name find them, with the symbolizer of the sanitizer's own LLVM.
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer

nv_step "sanitizer tests"
(cd "$NV_ROOT/build-asan" && ctest --output-on-failure -j"$JOBS" --timeout 900)

if [ -x "$NV_ROOT/scripts/fuzz.sh" ]; then
  nv_step "fuzzing"
  "$NV_ROOT/scripts/fuzz.sh" "$NV_ROOT/build-asan" 30
fi
nv_step "all tests passed"
