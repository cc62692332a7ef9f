# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Cross-compiles for 64-bit ARM Linux (Debian's arm64) with Debian's aarch64 compiler against
# the arm64 libraries that dpkg's multiarch installs beside the host's (qt6-base-dev:arm64 and
# so on, under /usr/lib/aarch64-linux-gnu). Qt's build tools come from the host, whose Qt
# scripts/build-arm64.sh names (QT_HOST_PATH and QT_HOST_PATH_CMAKE_DIR, from scripts/qt-build.sh).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Only the arm64 .pc files, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# No binfmt handler is assumed: tests, test discovery and build steps that run a built program
# go through qemu. The arm64 libraries and their loader live in the multiarch root, so qemu
# needs no separate root (-L /).
find_program(CC_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CC_QEMU_AARCH64} -L /)
