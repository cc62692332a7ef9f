# shellcheck shell=bash disable=SC2154,SC2034 # the caller sets the qt_ variables below, and uses qt_window_options
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Qt built from Debian's own qt6-base source for a cross build, once, and kept
# outside the clone under ${XDG_CACHE_HOME:-~/.cache}/connected-components,
# keyed by everything that goes into it. Sourced by scripts/build-windows.sh
# and scripts/build-web.sh, which set before calling qt_build:
#
#   qt_name         the cache folder's name before the key, e.g. win64-mingw
#   qt_what         how the messages name this Qt, e.g. "Qt for Windows"
#   qt_options      (array) Qt's configure options: qt_window_options (below)
#                   and the platform's own
#   qt_patches      (array) file names in scripts/qt-patches, applied in order
#   qt_toolchain    CMake's toolchain file for the target (its text makes the
#                   key, not its path: every clone shares the cache)
#   qt_key_inputs   text that also makes the key: the compiler's version
#   qt_third_party  (array) folders of src/3rdparty whose licences go along
#
# qt_build leaves qt_prefix (the installed Qt, with licenses/ beside it) and
# qt_version, host_qt_package_version set.

qt_repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/connected-components
# The host Qt's upstream version, e.g. 6.4.2 from 6.4.2+dfsg-10: the source
# built is the host tools' own version. The package is named with the host's
# architecture: with other architectures' Qt installed beside it, the bare
# name would print every installed version at once.
host_qt_package_version=$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)")
qt_version=${host_qt_package_version%%[+~-]*}

# The host's Qt, Debian's amd64 one, whose build tools (moc, rcc, uic) every
# cross build runs: Qt's own builds here, and the program's Windows and arm64
# builds (scripts/build-windows.sh, scripts/build-arm64.sh) take it from here.
qt_host_options=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)

# What every Qt built here holds: Core, Gui and Widgets, static, every
# third-party library from Qt's own copy (nothing of the system's leaks into
# the program), and only what the window uses. Left out: GIF and ICO, regular
# expressions (and PCRE2), time zones, translations, processes, shared memory,
# file watching, plugin loading from files (the plugins are linked in),
# QFuture, XML streams and extra calendars, the proxy and list models, the
# image formats, text formats and Gui features (16-bit and floating-point
# painting, colour names, gestures, tooltips and status tips among them) the
# window never uses, and every widget but the ones it is made of: QWidget,
# QLabel, QPushButton, QToolButton, QLineEdit (with its context menu) and
# QMessageBox. Button groups, main windows, tool and menu bars stay: Qt
# Widgets does not compile without them. Each build adds its platform's own.
qt_window_options=(
  -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  "${qt_host_options[@]}"
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF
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
  -DFEATURE_style_stylesheet=OFF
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
  -DFEATURE_regularexpression=OFF -DFEATURE_timezone=OFF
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
  cat >"$work/apt/sources.list.d/qt-source.sources" <<SOURCES
Types: deb-src
URIs: $uri
Suites: $suite $suite-updates
Components: main
Signed-By: $keyring
SOURCES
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

# Applies qt_patches to Qt's source $1. Each must apply whole: a patch that
# no longer fits the source stops the build, naming it.
patch_qt_source() {
  local source=$1 name
  for name in "${qt_patches[@]}"; do
    if ! patch -d "$source" -p1 --dry-run --forward --silent <"$qt_repo/scripts/qt-patches/$name" >/dev/null; then
      echo "scripts/qt-patches/$name does not apply to Qt $host_qt_package_version's source" >&2
      return 1
    fi
    patch -d "$source" -p1 --forward --silent --no-backup-if-mismatch <"$qt_repo/scripts/qt-patches/$name"
  done
}

# Copies the licence notes from Qt's source $1 into $2: Qt's own, and those
# of the third-party code compiled into the Qt built.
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
  if [[ " ${qt_third_party[*]} " == *" libjpeg "* ]]; then
    cp "$source"/src/3rdparty/libjpeg/{LICENSE,ijg-license.txt,zlib-license.txt} "$dest/3rdparty/libjpeg/"
  fi
}

_qt_build_into() {
  local work source
  work=$(mktemp -d "$cache_root/.qt-$qt_name-build-XXXXXX")
  # A build that stops half-way leaves nothing under $qt_prefix.
  # shellcheck disable=SC2064 # the path is fixed now
  trap "rm -rf '$work'" EXIT
  fetch_qt_source "$work"
  source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
  patch_qt_source "$source"
  cmake -S "$source" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt_toolchain" -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
    "${qt_options[@]}"
  /usr/bin/time -v -o "$work/time.txt" cmake --build "$work/build" -j"${JOBS:-$(nproc)}"
  DESTDIR=$work/stage cmake --install "$work/build"
  collect_qt_licenses "$source" "$work/stage$qt_prefix/licenses"
  cp "$work/time.txt" "$work/build/config.summary" "$work/stage$qt_prefix/"
  mv -T "$work/stage$qt_prefix" "$qt_prefix"
  rm -rf "$work"
  trap - EXIT
}

# Stops at an option given twice: each build's list says what it changes
# from qt_window_options by leaving it out there, not by a second value
# that wins because it comes last.
_qt_options_once() {
  local option
  local -A given=()
  for option in "${qt_options[@]}"; do
    if [[ -n ${given[${option%%=*}]:-} ]]; then
      echo "Qt's configure option ${option%%=*} is given twice (${given[${option%%=*}]}, $option)" >&2
      return 1
    fi
    given[${option%%=*}]=$option
  done
}

# Builds this Qt unless the cache has it, and sets qt_prefix.
qt_build() {
  local key name
  _qt_options_once
  key=$( {
    echo "$host_qt_package_version"
    printf '%s\n' "$qt_key_inputs" "${qt_options[@]}" "${qt_third_party[@]}"
    cat "$qt_toolchain"
    for name in "${qt_patches[@]}"; do
      echo "$name"
      cat "$qt_repo/scripts/qt-patches/$name"
    done
  } | sha256sum | cut -c1-12)
  qt_prefix=$cache_root/qt-$qt_version-$qt_name-$key
  if [[ ! -d $qt_prefix ]]; then
    mkdir -p "$cache_root"
    # One lock for each Qt: the Windows and the web Qt may build at once.
    exec 9>"$cache_root/.qt-$qt_name.lock"
    flock 9
    # Another run may have built it while this one waited for the lock; a
    # killed one may have left its work directory behind.
    if [[ ! -d $qt_prefix ]]; then
      rm -rf "$cache_root/.qt-$qt_name-build-"*
      echo "Building Qt $qt_version ($qt_what) into $qt_prefix (takes a while, once)"
      _qt_build_into
    fi
    exec 9>&-
  fi
  echo "$qt_what: $qt_prefix"
  sed -n 's/^\t\(User time\|System time\|Elapsed\|Maximum resident\)/  \1/p' "$qt_prefix/time.txt"
}
