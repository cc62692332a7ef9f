#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Cross-builds the program for 64-bit ARM Linux (Debian's arm64: Raspberry Pi OS and any other
# Debian 12 arm64 system) on Debian 12, with its tests and its Debian package.
#
# Installs what it needs first (scripts/install-deps.sh arm64): the arm64 architecture for dpkg,
# Debian's aarch64 compiler, Qt and GoogleTest for arm64 (the benchmarks are not built for
# arm64), qemu-user-static.
# The system's apt sources stay as they are: Debian's mirrors serve arm64 from the same entries.
# Qt's build tools (moc, rcc, uic) are the host's. The build's own programs run through
# qemu-aarch64-static, so no binfmt handler is needed.
#
# Leaves the build in build/arm64 (the "arm64" preset; its tests: ctest --preset arm64)
# and build/arm64/connected-components_<version>_arm64.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh arm64

# Without binfmt, maintainer scripts of arm64 packages that try to run an arm64 program print
# "Exec format error"; the ones Debian's Qt pulls in carry on regardless. A package left
# unconfigured would be a real failure, and apt would refuse to install anything after it.
audit=$(dpkg --audit)
if [[ -n $audit ]]; then
  echo "dpkg has packages that are not fully installed:" >&2
  echo "$audit" >&2
  exit 1
fi

jobs=${JOBS:-$(nproc)}
# The host Qt's path, qt_host_options, is the one Qt's own cross builds use.
# shellcheck source=scripts/qt-build.sh
source scripts/qt-build.sh
build=build/arm64
cmake --preset arm64 "${qt_host_options[@]}"
cmake --build --preset arm64 -j"$jobs"

# dpkg-shlibdeps, run by cpack, works out Depends from the arm64 libraries the program is
# linked against, the ones Debian's arm64 packages install.
(cd "$build" && cpack -G DEB)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/connected-components_${version}_arm64.deb
if [[ $(dpkg-deb --field "$deb" Architecture) != arm64 ]]; then
  echo "$deb is not an arm64 package" >&2
  exit 1
fi
echo "Built $deb"
dpkg-deb --field "$deb" Depends Recommends
