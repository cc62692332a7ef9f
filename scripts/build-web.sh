#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Builds the program as a web page with Qt for WebAssembly: Debian's
# emscripten, and Qt built from Debian's own qt6-base source for it (once,
# cached as Qt for Windows is: scripts/qt-build.sh).
#
# Leaves build/web/ (index.html and every file it loads, for any static web
# server) and build/web/connected-components-<version>-web.zip (those files
# with the licences).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web

jobs=${JOBS:-$(nproc)}
# shellcheck source=scripts/qt-build.sh
source scripts/qt-build.sh
repo=$PWD

# Qt's CMake finds emscripten through an emsdk folder: EMSDK/.emscripten names
# the tools' folder, where emcc and its companions and emscripten's CMake
# files are (Qt reads the path as one relative to EMSDK). Debian's emscripten
# is laid out so, with links, under the cache.
emcc_version=$(emcc --version | sed -n '1s/.* \([0-9]\+\.[0-9]\+\.[0-9]\+\).*/\1/p')
export EMSDK=$cache_root/emsdk-$emcc_version
if [[ ! -e $EMSDK/upstream/emscripten/cmake ]]; then
  mkdir -p "$EMSDK/upstream/emscripten"
  echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$EMSDK/.emscripten"
  for tool in emcc em++ emar emranlib; do
    ln -sfn "/usr/bin/$tool" "$EMSDK/upstream/emscripten/$tool"
  done
  ln -sfn /usr/share/emscripten/cmake "$EMSDK/upstream/emscripten/cmake"
fi
# emscripten's JavaScript optimiser, in every optimised link, needs Debian's
# acorn module, which Node does not look for on its own.
export NODE_PATH=/usr/share/nodejs
emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# Qt for the page: the window's Qt (qt_window_options) with the wasm platform
# plugin, without threads (a page with threads needs cross-origin isolation
# headers that a plain static host does not send). OpenGL stays: Qt's wasm
# compositor draws every window through WebGL. FreeType stays too, the wasm
# font database's engine; HarfBuzz goes, as for Windows (Qt maps and kerns
# the window's Cyrillic and Latin itself). MIME types stay for the plugin's
# drag and drop; the Fusion style draws the window, as on Linux desktops.
qt_options=(
  "${qt_window_options[@]}"
  -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
  -DFEATURE_thread=OFF
  -DFEATURE_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  # Compiled for speed, not size: Qt's raster drawing is most of an OK's time
  # in the page, and compiled for size (Os) an OK at distance 0 took 1.7
  # times as long, even with the painting's own files compiled for speed.
  -DFEATURE_optimize_size=OFF
  # Beyond the shared list, what the window does not use and a page pays for
  # in its download (its widgets' classes, their accessible interfaces and
  # their styles' drawing are linked in whether used or not): item views and
  # the standard item model with the combo box, tab bars, spin boxes, text
  # edits, radio buttons, stacked widgets, the Windows style, settings files,
  # HTML import, BMP pictures and tablet events. Scroll areas, sliders and
  # animations stay: Qt Widgets' precompiled header and its common style do
  # not compile without them.
  -DFEATURE_itemviews=OFF -DFEATURE_standarditemmodel=OFF -DFEATURE_tabbar=OFF
  -DFEATURE_spinbox=OFF -DFEATURE_textedit=OFF -DFEATURE_radiobutton=OFF
  -DFEATURE_stackedwidget=OFF -DFEATURE_style_windows=OFF -DFEATURE_settings=OFF
  -DFEATURE_texthtmlparser=OFF -DFEATURE_imageformat_bmp=OFF -DFEATURE_tabletevent=OFF
)
qt_patches=(
  unused-platform-plugins.patch
  no-std-locale.patch
  wasm-without-bundled-fonts.patch
  no-opengl-widgets.patch
  wasm-device-pixel-ratio-kept.patch
  pcre2-only-for-regularexpression.patch
  wasm-file-access-needs-regularexpression.patch
  wasm-without-style-images.patch
  freetype-truetype-unhinted.patch
  wasm-images-read-only.patch
  wasm-backingstore-without-rhi.patch
  styles-include-qhash.patch
  wasm-webgl-extensions-on-demand.patch
  wasm-input-panel-kept-in-place.patch
  wasm-raise-on-top-exposes-nothing.patch
)
# Third-party code compiled into Qt Core, Gui, Widgets, the wasm platform
# plugin and the JPEG plugin.
qt_third_party=(zlib double-conversion tinycbor easing blake2 rfc6234 sha3 sha1 md5 md4
                libpng libjpeg icc freetype)
qt_name=wasm
qt_what="Qt for WebAssembly"
qt_toolchain=$emscripten_toolchain
qt_key_inputs="emscripten $emcc_version"
qt_build

# The program (the "web" preset), against this Qt, through Qt's toolchain
# file, which loads emscripten's.
build=build/web-build
if [[ -f $build/CMakeCache.txt ]] &&
   ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
cmake --preset web -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake"
cmake --build --preset web -j"$jobs"

# The page: build/web holds exactly the files a web server serves. The
# page's own scripts go minified (Debian's terser: the only minifier in
# Debian that reads the modules and the newer syntax the scripts are
# written in); they are a few kilobytes fewer on a slow link.
page=build/web
rm -rf "$page"
mkdir -p "$page"
cp platform/web/index.html platform/web/manifest.webmanifest "$page/"
# The style sheet as the build wrote it, with the window's size.
cp "$build/platform/page.css" "$page/"
for script in platform/web/*.js; do
  if [[ $script != */sw.js ]]; then
    terser "$script" --module --compress --mangle --output "$page/${script##*/}"
  fi
done
cp "$build"/ui/connected-components.{js,wasm} "$page/"
cp ui/pictures/icon-{32,128,256}.png "$page/"
# The service worker keeps every file copied above under a name that
# changes with them (the page's tests write it for a changed page too).
mapfile -t files < <(cd "$page" && find . -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort)
scripts/web-service-worker.sh "$page"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=connected-components-$version-web
stage=$build/zip/$name
rm -rf "$build/zip"
mkdir -p "$stage/licenses"
cp -r "$page/." "$stage/"
cp README.md LICENSE "$stage/"
cp -r "$qt_prefix/licenses/." "$stage/licenses/qt"
cp /usr/share/doc/fonts-liberation/copyright "$stage/licenses/liberation-fonts.txt"
cp /usr/share/doc/emscripten/copyright "$stage/licenses/emscripten.txt"
cat >"$stage/licenses/README.txt" <<NOTES
connected-components.wasm and connected-components.js are the program (MIT
licence, ../LICENSE) compiled to WebAssembly with emscripten $emcc_version and linked
statically with the libraries below. Each keeps its own licence.

Qt $qt_version (Qt Core, Qt Gui, Qt OpenGL, Qt Widgets, the wasm platform plugin
and the JPEG image plugin), built from Debian's qt6-base $host_qt_package_version source
package, used under the GNU LGPL version 3: qt/LGPL-3.0-only.txt (with the GNU
GPL it builds on, qt/GPL-3.0-only.txt). qt/debian-copyright.txt lists the
copyright and licence of every file of that source. The program's own source
and scripts/build-web.sh, which rebuilds these files from both, let anyone
relink the program with a Qt of their own.

Third-party code compiled into Qt, each with its licence in qt/3rdparty/:
${qt_third_party[*]}, and SipHash (qt/3rdparty/LICENSE.siphash).

The Liberation Sans and Liberation Mono fonts, compiled into the program,
under the SIL Open Font License (liberation-fonts.txt, Debian's
fonts-liberation). emscripten's C and C++ runtime (musl, libc++, libc++abi)
and its JavaScript, under the MIT and University of Illinois/NCSA licences
(emscripten.txt).
NOTES
(cd "$build/zip" && zip -qr "$repo/$page/$name.zip" "$name")
rm -rf "$build/zip"
wasm_bytes=$(stat -c %s "$page/connected-components.wasm")
gzipped=$(cd "$page" && for f in "${files[@]}" sw.js; do gzip -9c "$f" | wc -c; done | awk '{ s += $1 } END { print s }')
echo "Built $page/ (the program $wasm_bytes bytes; a first visit $gzipped bytes gzipped) and $page/$name.zip"
