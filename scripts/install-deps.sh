#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Installs the Debian packages the build needs: "run" for building and
# opening the program, "quick" for the quick loop's tests as well
# (scripts/test.sh --quick), "test" for everything the tests use, "windows"
# for the Windows cross build, "arm64" for the arm64 cross build, "web" for
# the web page and its tests.
set -euo pipefail

run_packages=(
  cmake g++ make pkgconf
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxcb1-dev
  qt6-base-private-dev  # the program hands Qt's news for readers to its bridge itself
  fonts-liberation
  help2man  # the manual page
  qt6-wayland  # the Wayland platform, for a Wayland desktop without XWayland
  ccache  # the presets' compiler cache (scripts/ccache.sh)
)
# The quick loop: the engine's, toolkit's, window's and painting tests on the
# offscreen platform, and the command line's.
quick_packages=(
  libgtest-dev libgmock-dev
  ninja-build  # the quick loop's build
  xvfb xauth x11-utils  # the command-line test's own display
  python3  # the command-line test
)
test_packages=(
  libbenchmark-dev
  clang-format clang-tidy flake8 shellcheck eslint  # the style tests
  xvfb xauth openbox xdotool x11-utils xclip wmctrl imagemagick
  desktop-file-utils appstream dpkg-dev file
  weston xwayland  # the window on Wayland
  lintian
  metacity  # tools/screenshot.sh
  icoutils  # icotool: the Windows icon from the icon's PNGs (tools/make_icon.cmake)
  dbus at-spi2-core python3-pyatspi  # the screen reader's view
  orca  # what the screen reader says
  clang-14 libfuzzer-14-dev  # the fuzz targets (tests/fuzz, the fuzz preset)
)

# The Windows cross build (scripts/build-windows.sh): MinGW-w64, what building
# Qt from Debian's source takes, Debian's host Qt tools, the Windows Installer
# package's tools, and Wine to run it.
windows_packages=(
  cmake ninja-build perl pkgconf dpkg-dev time zip file patch ccache
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  qt6-base-dev qt6-base-dev-tools
  wixl msitools python3  # the .msi: wixl builds it, msidump and msibuild finish it
  wine64
)

# The arm64 cross build (scripts/build-arm64.sh): Debian's aarch64 compiler,
# Qt and GoogleTest for arm64 beside the host's (the benchmarks are the
# release build's, and not built for arm64), the host's
# Qt tools (moc, rcc, uic), and qemu to run what it builds. The desktop tests
# need arm64's Qt platform plugins (xcb, offscreen, wayland) too.
arm64_packages=(
  cmake make pkgconf dpkg-dev file ccache qemu-user-static
  g++-aarch64-linux-gnu binutils-aarch64-linux-gnu
  qt6-base-dev qt6-base-dev-tools
  qt6-base-dev:arm64 qt6-qpa-plugins:arm64 qt6-wayland:arm64
  libgl-dev:arm64 libxcb1-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64
  qt6-base-private-dev:arm64
)

# The web page (scripts/build-web.sh): emscripten and Node (its JavaScript
# optimiser needs Debian's acorn), what building Qt from Debian's source
# takes, Debian's host Qt tools, the fonts the page carries, and the browsers
# and driver the web tests load it in (Firefox on an X desktop of the test's
# own, which gives it WebGL where its headless mode has none), and Orca with
# its AT-SPI bus for what a screen reader says of the page.
web_packages=(
  cmake ninja-build perl pkgconf dpkg-dev time zip file patch
  emscripten nodejs node-acorn
  terser  # the page's own scripts, minified
  qt6-base-dev qt6-base-dev-tools
  fonts-liberation
  fonttools  # pyftsubset: the page's fonts cut to the characters it shows
  python3 python3-selenium chromium chromium-driver firefox-esr
  xvfb openbox xdotool x11-utils imagemagick xclip
  dbus at-spi2-core python3-pyatspi orca
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  quick) packages=("${run_packages[@]}" "${quick_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${quick_packages[@]}" "${test_packages[@]}") ;;
  windows) packages=("${windows_packages[@]}") ;;
  arm64) packages=("${arm64_packages[@]}") ;;
  web) packages=("${web_packages[@]}") ;;
  *) echo "usage: $0 [run|quick|test|windows|arm64|web]" >&2; exit 2 ;;
esac

host_arch=$(dpkg --print-architecture)
# A name without ":arch" means the host's package (or an architecture-free
# one); dpkg-query would also list another architecture's copy of it.
installed() {
  local name=${1%%:*} arch=${1#*:}
  if [[ $arch == "$1" ]]; then
    arch=$host_arch
  fi
  dpkg-query -W -f='${Status} ${Architecture}\n' "$name" 2>/dev/null |
    grep -qE "^install ok installed ($arch|all)\$"
}

sudo=()
if ((EUID != 0)); then
  sudo=(sudo)
fi

foreign=()
for package in "${packages[@]}"; do
  if [[ $package == *:* && $package != *:"$host_arch" ]]; then
    foreign+=("${package#*:}")
  fi
done
for arch in $(printf '%s\n' "${foreign[@]}" | sort -u); do
  if [[ $arch != "$host_arch" ]] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    echo "Adding the $arch architecture to dpkg"
    "${sudo[@]}" dpkg --add-architecture "$arch"
  fi
done

missing=()
for package in "${packages[@]}"; do
  if ! installed "$package"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
# Waits for another apt or dpkg run to finish rather than failing at once.
apt_options=(-o DPkg::Lock::Timeout=900)
"${sudo[@]}" apt-get "${apt_options[@]}" update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${apt_options[@]}" install -y --no-install-recommends "${missing[@]}"
