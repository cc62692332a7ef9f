#!/usr/bin/env bash
# Installs the Debian packages the build needs: "run" for building and
# opening the program, "test" for everything the tests use as well,
# "windows" for the Windows cross build.
set -euo pipefail

run_packages=(
  cmake g++ make pkgconf
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev libxcb1-dev
  fonts-liberation
  help2man  # the manual page
  qt6-wayland  # the Wayland platform, for a Wayland desktop without XWayland
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  ninja-build  # the quick loop's build
  clang-format clang-tidy flake8 shellcheck  # the style tests
  python3 xvfb xauth openbox xdotool x11-utils xclip wmctrl imagemagick
  desktop-file-utils appstream dpkg-dev file
  weston xwayland  # the window on Wayland
  lintian
  metacity  # tools/screenshot.sh
  dbus at-spi2-core python3-pyatspi  # the screen reader's view
)

# The Windows cross build (scripts/build-windows.sh): MinGW-w64, what building
# Qt from Debian's source takes, Debian's host Qt tools, and Wine to run it.
windows_packages=(
  cmake ninja-build perl pkgconf dpkg-dev time zip file
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  qt6-base-dev qt6-base-dev-tools
  wine64
)

case "${1:-test}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  windows) packages=("${windows_packages[@]}") ;;
  *) echo "usage: $0 [run|test|windows]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=()
if ((EUID != 0)); then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
# Waits for another apt or dpkg run to finish rather than failing at once.
apt_options=(-o DPkg::Lock::Timeout=900)
"${sudo[@]}" apt-get "${apt_options[@]}" update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${apt_options[@]}" install -y --no-install-recommends "${missing[@]}"
