#!/usr/bin/env bash
# Cross-builds the 64-bit Windows program on Debian: one self-contained .exe
# (static Qt, static C++ runtime) and a zip with it and its licence notes.
#
# Qt for Windows is built once from Debian's own qt6-base source (the same
# version as the host tools this cross build uses) and kept outside the clone,
# under ${XDG_CACHE_HOME:-~/.cache}/connected-components, keyed by its version
# and configure options. Later runs, and other clones, reuse it.
#
# Leaves build/windows/connected-components.exe and
# build/windows/connected-components-<version>-win64.zip.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
scripts/install-deps.sh windows

jobs=${JOBS:-$(nproc)}
# The host Qt's upstream version, e.g. 6.4.2 from 6.4.2+dfsg-10. The package is
# named with the host's architecture: with other architectures' Qt installed
# beside it, the bare name would print every installed version at once.
host_qt_package_version=$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)")
qt_version=${host_qt_package_version%%[+~-]*}
toolchain=$repo/scripts/toolchain-mingw-w64.cmake

# Qt for this program alone: Core, Gui and Widgets, static, every third-party
# library from Qt's own copy (nothing of the system's leaks into the .exe), and
# of the plugins only the Windows platform plugin, the Windows Vista style and
# the JPEG plugin for the backdrop.
#
# Optimised for size; Qt's gc_binaries, on by default in a static build, adds
# -ffunction-sections and -fdata-sections, and --gc-sections to the program's
# link. (Link-time optimisation does not hold with MinGW-w64 here: GCC 12's
# LTO fails on Qt's inline functions and thunks in COFF's linkonce sections.)
#
# Left out: OpenGL (the window paints with QPainter on the raster backing
# store), the Direct2D platform plugin (Direct 2D 1.1; DirectWrite stays, the
# font engine Qt picks for high DPI and colour fonts), FreeType and with it
# the offscreen plugin (Windows fonts go through GDI and DirectWrite),
# HarfBuzz (a fifth of Qt's compile time: Qt then maps and kerns text itself,
# enough for the window's Cyrillic and Latin, without OpenType shaping), GIF
# and ICO, Core's MIME types, regular expressions (and PCRE2), time zones,
# translations, processes, shared memory, file watching, plugin loading from
# files (the plugins are linked in), QFuture, XML streams and extra calendars,
# the proxy and list models, the image formats, text formats and Gui features
# (16-bit and floating-point painting, colour names, gestures, tooltips and
# status tips among them) the window never uses, and every widget but the
# ones it is made of: QWidget, QLabel, QPushButton, QToolButton, QLineEdit
# (with its context menu) and QMessageBox.
# Other features stay in only where Qt does not compile without them: drag
# and drop and XPM images (the Windows plugin's drag cursors), QSettings (the
# Windows plugin reads the screen's settings with it), CBOR (plugin metadata);
# button groups, main windows, tool and menu bars for Qt Widgets; list, tree
# and table views, tab bars and widgets, spin and combo boxes, radio buttons,
# text edits and input dialogs for the Windows Vista style.
# The source has no wintab.h, hence no tablet events.
qt_options=(
  -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DFEATURE_optimize_size=ON
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
  -DFEATURE_direct2d1_1=OFF -DFEATURE_freetype=OFF -DFEATURE_harfbuzz=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
  -DFEATURE_mimetype_database=OFF -DFEATURE_sha3_fast=OFF
  -DFEATURE_jalalicalendar=OFF -DFEATURE_hijricalendar=OFF
  -DFEATURE_islamiccivilcalendar=OFF
  -DFEATURE_raster_64bit=OFF -DFEATURE_raster_fp=OFF
  -DFEATURE_gif=OFF -DFEATURE_ico=OFF
  -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF
  -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF
  -DFEATURE_textmarkdownwriter=OFF -DFEATURE_cssparser=OFF
  -DFEATURE_pdf=OFF -DFEATURE_movie=OFF -DFEATURE_picture=OFF
  -DFEATURE_systemtrayicon=OFF -DFEATURE_sessionmanager=OFF -DFEATURE_whatsthis=OFF
  -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF
  -DFEATURE_style_fusion=OFF -DFEATURE_style_stylesheet=OFF
  -DFEATURE_columnview=OFF
  -DFEATURE_datawidgetmapper=OFF -DFEATURE_completer=OFF -DFEATURE_fontcombobox=OFF
  -DFEATURE_filesystemmodel=OFF -DFEATURE_graphicsview=OFF
  -DFEATURE_mdiarea=OFF -DFEATURE_dockwidget=OFF -DFEATURE_statusbar=OFF
  -DFEATURE_splitter=OFF -DFEATURE_toolbox=OFF -DFEATURE_lcdnumber=OFF
  -DFEATURE_progressbar=OFF -DFEATURE_dial=OFF -DFEATURE_commandlinkbutton=OFF
  -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_keysequenceedit=OFF
  -DFEATURE_colordialog=OFF -DFEATURE_filedialog=OFF -DFEATURE_fontdialog=OFF
  -DFEATURE_progressdialog=OFF -DFEATURE_errormessage=OFF -DFEATURE_wizard=OFF
  -DFEATURE_splashscreen=OFF -DFEATURE_sizegrip=OFF -DFEATURE_rubberband=OFF
  -DFEATURE_scroller=OFF -DFEATURE_effects=OFF
  -DFEATURE_regularexpression=OFF -DFEATURE_mimetype=OFF -DFEATURE_timezone=OFF
  -DFEATURE_translation=OFF -DFEATURE_process=OFF -DFEATURE_sharedmemory=OFF
  -DFEATURE_systemsemaphore=OFF -DFEATURE_filesystemwatcher=OFF -DFEATURE_library=OFF
  -DFEATURE_future=OFF -DFEATURE_xmlstream=OFF -DFEATURE_datetimeparser=OFF
  -DFEATURE_concatenatetablesproxymodel=OFF -DFEATURE_transposeproxymodel=OFF
  -DFEATURE_identityproxymodel=OFF -DFEATURE_sortfilterproxymodel=OFF
  -DFEATURE_stringlistmodel=OFF -DFEATURE_listwidget=OFF -DFEATURE_treewidget=OFF
  -DFEATURE_tablewidget=OFF -DFEATURE_textbrowser=OFF -DFEATURE_syntaxhighlighter=OFF
  -DFEATURE_desktopservices=OFF -DFEATURE_colornames=OFF -DFEATURE_image_text=OFF
  -DFEATURE_image_heuristic_mask=OFF -DFEATURE_imageio_text_loading=OFF
  -DFEATURE_gestures=OFF -DFEATURE_tooltip=OFF -DFEATURE_statustip=OFF
  -DFEATURE_formlayout=OFF
  -DFEATURE_jpeg=ON -DFEATURE_system_jpeg=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_doubleconversion=OFF
)
# Edits to Qt's source (a sed expression, then the file): each must change
# its file.
qt_source_edits=(
  # Platform plugins and their helper libraries that serve no one here.
  '/add_subdirectory(minimal)$/d' src/plugins/platforms/CMakeLists.txt
  '/add_subdirectory(\(devicediscovery\|fbconvenience\))$/d' src/platformsupport/CMakeLists.txt
  # The only two users of std::locale, which bring in all of libstdc++'s
  # locales (0.4 MB): double-conversion, lowering ASCII letters through the
  # "C" locale's ctype facet, and a QWidget's size and position in its
  # object-tree dump, formatted with a std::stringstream. The same results
  # without them.
  "/static const std::ctype<char>& cType =/,/return cType.tolower(ch);/c\\
  return ch >= 'A' \&\& ch <= 'Z' ? char(ch - 'A' + 'a') : ch;"
  src/3rdparty/double-conversion/double-conversion/string-to-double.cc
  '/std::stringstream s;/,/flags += s.str();/c\
        flags += QString::asprintf("<%dx%d%+d%+d>", q->width(), q->height(), q->x(),\
                                   q->y()).toStdString();'
  src/widgets/kernel/qwidget.cpp
  # Core looks for PCRE2 even with regular expressions off, and fails without it.
  's/^qt_find_package(WrapPCRE2 PROVIDED_TARGETS WrapPCRE2::WrapPCRE2)$/if(QT_FEATURE_regularexpression)\n&\nendif()/'
  src/corelib/CMakeLists.txt
  # The JPEG plugin's handler cannot use the precompiled header (libjpeg's
  # "boolean" clashes with Windows'), which then serves only the plugin's entry
  # point: building it costs more than it saves.
  's/^    qt_update_ignore_pch_source(QJpegPlugin "qjpeghandler.cpp")$/    set_target_properties(QJpegPlugin PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)/'
  src/plugins/imageformats/jpeg/CMakeLists.txt
)
compiler_version=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
qt_key=$( {
  echo "$host_qt_package_version" "$compiler_version"
  printf '%s\n' "${qt_options[@]}" "${qt_source_edits[@]}"
  cat "$toolchain"
} | sha256sum | cut -c1-12)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/connected-components
qt_prefix=$cache_root/qt-$qt_version-win64-mingw-$qt_key

# Downloads Debian's qt6-base source into $1 through a deb-src entry of its
# own, beside apt's state rather than in it: the system's sources and lists
# stay as they are.
fetch_qt_source() {
  local work=$1 uri suite keyring
  uri=$(sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\/debian\)\/\{0,1\}$/\1/p' \
          /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n1)
  if [[ -z $uri ]]; then
    uri=$(sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\{0,1\}\([^[:space:]]*\/debian\)\/\{0,1\}[[:space:]].*/\2/p' \
            /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null | head -n1)
  fi
  if [[ -z $uri ]]; then
    echo "No Debian archive found in apt's sources" >&2
    return 1
  fi
  suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
  keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
  cat >"$work/apt/sources.list.d/qt-source.sources" <<EOF
Types: deb-src
URIs: $uri
Suites: $suite $suite-updates
Components: main
Signed-By: $keyring
EOF
  local apt_options=(
    -o Dir::Etc::SourceList=/dev/null
    -o Dir::Etc::SourceParts="$work/apt/sources.list.d"
    -o Dir::State::Lists="$work/apt/lists"
    -o Dir::Cache="$work/apt/cache"
    -o Debug::NoLocking=1
  )
  if ((EUID == 0)); then
    apt_options+=(-o APT::Sandbox::User=root)
  fi
  apt-get "${apt_options[@]}" update
  (cd "$work" && apt-get "${apt_options[@]}" source "qt6-base=$host_qt_package_version")
}

# Licence texts that a static Qt carries into the program: Qt's own, and
# those of the third-party code compiled into Qt Core, Gui, Widgets, the
# Windows platform plugin and the JPEG plugin.
qt_third_party=(zlib double-conversion tinycbor easing blake2 rfc6234 sha3 sha1 md5 md4
                libpng libjpeg icc)

# Copies the licence notes from Qt's source $1 into $2.
collect_qt_licenses() {
  local source=$1 dest=$2 name file
  mkdir -p "$dest/3rdparty"
  for file in LGPL-3.0-only GPL-2.0-only GPL-3.0-only Qt-GPL-exception-1.0; do
    cp "$source/LICENSES/$file.txt" "$dest/"
  done
  # Debian's record of every file's copyright and licence in the source.
  cp "$source/debian/copyright" "$dest/debian-copyright.txt"
  cp "$source/src/corelib/tools/LICENSE.siphash" "$dest/3rdparty/"
  for name in "${qt_third_party[@]}"; do
    mkdir -p "$dest/3rdparty/$name"
    cp "$source/src/3rdparty/$name/qt_attribution.json" "$dest/3rdparty/$name/"
    sed -n 's/.*"LicenseFile": *"\([^"]*\)".*/\1/p' \
        "$source/src/3rdparty/$name/qt_attribution.json" |
      while read -r file; do cp "$source/src/3rdparty/$name/$file" "$dest/3rdparty/$name/"; done
  done
  # libjpeg names none in its attribution.
  cp "$source"/src/3rdparty/libjpeg/{LICENSE,ijg-license.txt,zlib-license.txt} "$dest/3rdparty/libjpeg/"
}

# Applies qt_source_edits to Qt's source $1.
edit_qt_source() {
  local source=$1 i file
  for ((i = 0; i < ${#qt_source_edits[@]}; i += 2)); do
    file=$source/${qt_source_edits[i + 1]}
    cp "$file" "$file.orig"
    sed -i "${qt_source_edits[i]}" "$file"
    if cmp -s "$file" "$file.orig"; then
      echo "${qt_source_edits[i]} changes nothing in $file" >&2
      return 1
    fi
  done
}

build_qt() {
  local work source
  work=$(mktemp -d "$cache_root/.qt-build-XXXXXX")
  # A build that stops half-way leaves nothing under $qt_prefix.
  # shellcheck disable=SC2064 # the path is fixed now
  trap "rm -rf '$work'" EXIT
  fetch_qt_source "$work"
  source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
  edit_qt_source "$source"
  cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
    "${qt_options[@]}"
  /usr/bin/time -v -o "$work/time.txt" cmake --build "$work/build" -j"$jobs"
  DESTDIR=$work/stage cmake --install "$work/build"
  collect_qt_licenses "$source" "$work/stage$qt_prefix/licenses"
  cp "$work/time.txt" "$work/build/config.summary" "$work/stage$qt_prefix/"
  mv -T "$work/stage$qt_prefix" "$qt_prefix"
  rm -rf "$work"
  trap - EXIT
}

if [[ ! -d $qt_prefix ]]; then
  mkdir -p "$cache_root"
  exec 9>"$cache_root/.qt-build.lock"
  flock 9
  # Another run may have built it while this one waited for the lock; a
  # killed one may have left its work directory behind.
  if [[ ! -d $qt_prefix ]]; then
    rm -rf "$cache_root"/.qt-build-*
    echo "Building Qt $qt_version for Windows into $qt_prefix (takes a while, once)"
    build_qt
  fi
  exec 9>&-
fi
echo "Qt for Windows: $qt_prefix"
sed -n 's/^\t\(User time\|System time\|Elapsed\|Maximum resident\)/  \1/p' "$qt_prefix/time.txt"

# The program (the "windows" preset: the toolchain file above, static Qt,
# static C++ and thread runtime, stripped), against this Qt.
build=build/windows
# A build configured against another Qt (other options, another key) would go
# on finding that one through its cache: start it afresh.
if [[ -f $build/CMakeCache.txt ]] &&
   ! grep -qxF "CMAKE_FIND_ROOT_PATH:UNINITIALIZED=$qt_prefix" "$build/CMakeCache.txt"; then
  rm -rf "$build"
fi
cmake --preset windows -DCMAKE_PREFIX_PATH="$qt_prefix" -DCMAKE_FIND_ROOT_PATH="$qt_prefix"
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
rm -rf "$build/zip"
echo "Built $exe ($(stat -c %s "$exe") bytes) and $build/$name.zip"
