#!/usr/bin/env bash
# Builds and runs every test: once in an optimised build (with the style
# checks; the benchmarks are built there too), once under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer; then builds the Windows
# program (scripts/build-windows.sh), runs it under Wine and runs clang-tidy
# over its sources; then the web page (scripts/build-web.sh) and its tests in
# headless Chromium and Firefox; last the arm64 build (scripts/build-arm64.sh)
# and its tests through qemu-aarch64. The builds and test selections are the presets
# of CMakePresets.json.
#
#   scripts/test.sh           everything
#   scripts/test.sh --quick   one build (build/quick) and the tests that need
#                             no desktop, style tool, package or Windows build:
#                             engine, toolkit, window, painting, command line
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
case ${1:-} in
  --quick) quick=true ;;
  "") ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

jobs=$(nproc)

if $quick; then
  scripts/install-deps.sh quick
  cmake --preset quick
  cmake --build --preset quick -j"$jobs"
  exec ctest --preset quick -j"$jobs"
fi

scripts/install-deps.sh test

cmake --preset release
cmake --build --preset release -j"$jobs"
ctest --preset release -j"$jobs"

cmake --preset sanitize
cmake --build --preset sanitize -j"$jobs"
ctest --preset sanitize -j"$jobs"

scripts/build-windows.sh
ctest --preset windows -j"$jobs"

scripts/build-web.sh
ctest --preset web -j"$jobs"

# The arm64 build and its tests through qemu-aarch64 (the style checks are the release build's).
scripts/build-arm64.sh
ctest --preset arm64 -j"$jobs"
