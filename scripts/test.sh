#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Builds and runs every test: once in an optimised build (with the style
# checks; the benchmarks are built there too), once under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer; then the fuzz targets
# (clang and libFuzzer) and a short run of each; then builds the Windows
# program (scripts/build-windows.sh), runs it under Wine and runs clang-tidy
# over its sources; then the web page (scripts/build-web.sh) and its tests in
# headless Chromium and Firefox; last the arm64 build (scripts/build-arm64.sh)
# and its tests through qemu-aarch64. The builds and test selections are the
# presets of CMakePresets.json. The builds after the first run beside the tests before
# them (their output in build/logs/); each stage's time is printed.
#
#   scripts/test.sh           everything
#   scripts/test.sh --quick   one build (build/quick) and the tests that need
#                             no desktop session, style tool, package or cross
#                             build: engine, toolkit, window, painting, command
#                             line (which starts an Xvfb of its own)
#
# JOBS=n sets the number of build and test jobs, as it does for the build
# scripts this runs; by default, the number of cores.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
case ${1:-} in
  --quick) quick=true ;;
  "") ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

jobs=${JOBS:-$(nproc)}

if $quick; then
  scripts/install-deps.sh quick
  cmake --preset quick
  cmake --build --preset quick -j"$jobs"
  exec ctest --preset quick -j"$jobs"
fi

scripts/install-deps.sh test

# Each stage's time (on descriptor 4, the terminal's standard error even for
# the builds whose output goes to a log), and at the end the CPU time of all.
exec 4>&2
started=$SECONDS
stage() {  # stage NAME COMMAND...
  local name=$1 start=$SECONDS
  shift
  "$@" || return
  echo "== $name: $((SECONDS - start)) s, at $((SECONDS - started)) s" >&4
}

# The cross builds' packages now, in the foreground: a password that sudo asks
# for cannot be typed into a build in the background.
scripts/install-deps.sh windows
scripts/install-deps.sh web
scripts/install-deps.sh arm64

stage "release configure" cmake --preset release
stage "release build" cmake --build --preset release -j"$jobs"

# The later builds run beside the tests before them, at the lowest priority:
# the end-to-end tests mostly wait on their desktops, the builds take the
# cores they leave idle, and a test that wants a core gets it first. Each
# build's output goes to build/logs/NAME.log; its name, once it is built, to
# the pipe that tests_after reads.
builds() {
  renice -n 19 -p "$BASHPID" >/dev/null
  local name
  for name in sanitize fuzz windows web arm64; do
    case $name in
      sanitize|fuzz) stage "$name configure" cmake --preset "$name" &&
                     stage "$name build" cmake --build --preset "$name" -j"$jobs" ;;
      windows) stage "$name build" scripts/build-windows.sh ;;
      web) stage "$name build" scripts/build-web.sh ;;
      arm64) stage "$name build" scripts/build-arm64.sh ;;
    esac >"build/logs/$name.log" 2>&1 || return 1
    echo "$name"
  done
}
mkdir -p build/logs
pipe=$(mktemp -u)
mkfifo "$pipe"
set -m  # the builds in a process group of their own, to stop them all if a test fails
builds >"$pipe" &
builder=$!
set +m
exec 3<"$pipe"
rm "$pipe"
trap 'kill -- -"$builder" 2>/dev/null || true' EXIT

# tests_after BUILD CTEST_ARGUMENTS...: waits for BUILD, then runs its tests.
built=""
tests_after() {
  local name=$1 line
  shift
  while [[ " $built " != *" $name "* ]]; do
    if ! read -r line <&3; then
      echo "The $name build failed: build/logs/$name.log" >&2
      tail -n 40 "build/logs/$name.log" >&2
      exit 1
    fi
    built+=" $line"
  done
  stage "$name tests" ctest "$@"
}

stage "release tests" ctest --preset release -j"$jobs"
tests_after sanitize --preset sanitize -j"$jobs"
# Each fuzz target runs for a few seconds on one core (tests/fuzz/CMakeLists.txt).
tests_after fuzz --preset fuzz -j"$jobs"
# The Windows program's and the page's tests mostly wait on Wine and on the browser, each on
# a desktop of its own: two of them to a core.
tests_after windows --preset windows -j"$((2 * jobs))"
tests_after web --preset web -j"$((2 * jobs))"
# The arm64 build's tests through qemu-aarch64 (the style checks are the release build's).
tests_after arm64 --preset arm64 -j"$jobs"
wait "$builder"
trap - EXIT
echo "== everything: $((SECONDS - started)) s; CPU time (user, system) of this shell, then of all it ran:" >&2
times >&2
