#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Cross-builds the 64-bit Windows program on Debian: one self-contained .exe
# (static Qt, static C++ runtime) and a zip with it and its licence notes.
#
# Qt for Windows is built once from Debian's own qt6-base source (the same
# version as the host tools this cross build uses) and kept outside the clone,
# under ${XDG_CACHE_HOME:-~/.cache}/connected-components, keyed by its version
# and configure options. Later runs, and other clones, reuse it.
#
# Leaves build/windows/connected-components.exe,
# build/windows/connected-components-<version>-win64.zip and the Windows
# Installer package build/windows/connected-components-<version>-win64.msi
# (scripts/windows-msi.py), which installs the same files.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
scripts/install-deps.sh windows

jobs=${JOBS:-$(nproc)}
# shellcheck source=scripts/qt-build.sh
source scripts/qt-build.sh
toolchain=$repo/cmake/toolchain-mingw-w64.cmake

# Qt for this program alone (qt_window_options in scripts/qt-build.sh) with
# the Windows platform plugin, the Windows Vista style and the JPEG plugin for
# the backdrop.
#
# Optimised for size; Qt's gc_binaries, on by default in a static build, adds
# -ffunction-sections and -fdata-sections, and --gc-sections to the program's
# link. (Link-time optimisation does not hold with MinGW-w64 here: GCC 12's
# LTO fails on Qt's inline functions and thunks in COFF's linkonce sections.)
#
# Left out on Windows besides: OpenGL (the window paints with QPainter on the
# raster backing store), the Direct2D platform plugin (Direct 2D 1.1;
# DirectWrite stays, the font engine Qt picks for high DPI and colour fonts),
# FreeType and with it the offscreen plugin (Windows fonts go through GDI and
# DirectWrite), HarfBuzz (a fifth of Qt's compile time: Qt then maps and kerns
# text itself, enough for the window's Cyrillic and Latin, without OpenType
# shaping), Core's MIME types, and the Fusion style (the Windows Vista style
# draws the window).
# Other features stay in only where Qt does not compile without them: drag
# and drop and XPM images (the Windows plugin's drag cursors), QSettings (the
# Windows plugin reads the screen's settings with it), CBOR (plugin metadata);
# list, tree and table views, tab bars and widgets, spin and combo boxes,
# radio buttons, text edits and input dialogs for the Windows Vista style.
# The source has no wintab.h, hence no tablet events.
qt_options=(
  "${qt_window_options[@]}"
  -DFEATURE_optimize_size=ON
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_direct2d1_1=OFF -DFEATURE_freetype=OFF -DFEATURE_harfbuzz=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_mimetype=OFF -DFEATURE_style_fusion=OFF
)
# Edits to Qt's source, each with its reason in its file (scripts/qt-patches).
qt_patches=(
  unused-platform-plugins.patch
  no-std-locale.patch
  pcre2-only-for-regularexpression.patch
  jpeg-plugin-without-pch.patch
  vista-default-button-without-pulse.patch
)
# Licence texts that a static Qt carries into the program: those of the
# third-party code compiled into Qt Core, Gui, Widgets, the Windows platform
# plugin and the JPEG plugin.
qt_third_party=(zlib double-conversion tinycbor easing blake2 rfc6234 sha3 sha1 md5 md4
                libpng libjpeg icc)
qt_name=win64-mingw
qt_what="Qt for Windows"
qt_toolchain=$toolchain
qt_key_inputs=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
qt_build

# The program (the "windows" preset: the toolchain file above, static Qt,
# static C++ and thread runtime, stripped), against this Qt.
build=build/windows
# A build configured against another Qt (other options, another key) would go
# on finding that one through its cache: start it afresh.
if [[ -f $build/CMakeCache.txt ]] &&
   ! grep -qxF "CMAKE_FIND_ROOT_PATH:UNINITIALIZED=$qt_prefix" "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
cmake --preset windows -DCMAKE_PREFIX_PATH="$qt_prefix" -DCMAKE_FIND_ROOT_PATH="$qt_prefix" \
  "${qt_host_options[@]}"
cmake --build --preset windows -j"$jobs"
exe=$build/connected-components.exe
cp "$build/ui/connected-components.exe" "$exe"

# One file that runs on its own: it may import nothing but Windows' own DLLs.
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort -u)
system_dlls='^(advapi32|comdlg32|d3d9|d3d11|dwmapi|dwrite|dxgi|gdi32|imm32|kernel32|msvcrt|netapi32|ole32|oleaut32|setupapi|shcore|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|wtsapi32|authz|mpr|d2d1|winspool\.drv|api-ms-win-.*)\.dll$'
foreign=$(grep -viE "$system_dlls" <<<"$imports" || true)
if [[ -n $foreign ]]; then
  echo "The program imports DLLs that Windows does not have: $foreign" >&2
  exit 1
fi

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=connected-components-$version-win64
stage=$build/zip/$name
rm -rf "$build/zip" "$build/$name.zip"
mkdir -p "$stage/licenses"
cp "$exe" README.md LICENSE "$stage/"
cp -r "$qt_prefix/licenses/." "$stage/licenses/qt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licenses/mingw-w64-runtime.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/gcc-runtime.txt"
cat >"$stage/licenses/README.txt" <<NOTES
connected-components.exe is one file: the program (MIT licence, ../LICENSE)
linked statically with the libraries below. Each keeps its own licence.

Qt $qt_version (Qt Core, Qt Gui, Qt Widgets, the Windows platform plugin, the
Windows Vista style and the JPEG image plugin), built from Debian's qt6-base $host_qt_package_version source
package, used under the GNU LGPL version 3: qt/LGPL-3.0-only.txt (with the GNU
GPL it builds on, qt/GPL-3.0-only.txt). qt/debian-copyright.txt lists the
copyright and licence of every file of that source. The source of Qt is
Debian's qt6-base package; the program's own source and
scripts/build-windows.sh, which rebuilds this file from both, let anyone
relink the program with a Qt of their own.

Third-party code compiled into Qt, each with its licence in qt/3rdparty/:
${qt_third_party[*]}, and SipHash (qt/3rdparty/LICENSE.siphash).

The MinGW-w64 C runtime and winpthreads (mingw-w64-runtime.txt), and GCC's
libstdc++ and libgcc under the GCC Runtime Library Exception (gcc-runtime.txt).
NOTES
(cd "$build/zip" && zip -qr "../$name.zip" "$name")
# The package installs what the zip holds, in the same folders.
scripts/windows-msi.py "$stage" "$version" "$build/$name.msi"
rm -rf "$build/zip"
echo "Built $exe ($(stat -c %s "$exe") bytes), $build/$name.zip and $build/$name.msi"
