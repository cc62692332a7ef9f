#!/usr/bin/env bash
# Builds and runs every test: once in an optimised build (with the style
# checks; the benchmarks are built there too), once under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer; then builds the Windows
# program (scripts/build-windows.sh) and runs it under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

jobs=$(nproc)

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure -j"$jobs" -LE windows

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DCC_SANITIZE=ON -DCC_BUILD_BENCHMARKS=OFF
cmake --build build/sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  ctest --test-dir build/sanitize --output-on-failure -j"$jobs" -LE no-sanitize

scripts/build-windows.sh
ctest --test-dir build/release --output-on-failure -j"$jobs" -L windows

# The arm64 build and its tests through qemu-aarch64 (the style checks are the release build's).
scripts/build-arm64.sh
ctest --test-dir build/arm64 --output-on-failure -j"$jobs" -LE 'windows|style'
