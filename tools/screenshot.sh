#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Takes a screenshot of the program's window, frame included, for the README:
#   tools/screenshot.sh OUT.png [PROGRAM]
# Runs the program on a private Xvfb display with metacity as the window manager, waits for the
# first graph to be drawn and writes the window to OUT.png. PROGRAM defaults to the first
# connected-components found in a build folder of this checkout.
# metacity honours the window's title-bar hints and draws the caption alone, as a desktop that
# honours them shows the window; openbox, which the tests use, adds its buttons whatever a
# window asks.
# Needs the Debian packages xvfb, metacity, xdotool, x11-utils and imagemagick.
set -euo pipefail

usage() {
  echo "usage: $0 OUT.png [PROGRAM]" >&2
  exit 2
}
(($# >= 1 && $# <= 2)) || usage
out=$1
root=$(cd "$(dirname "$0")/.." && pwd)

program=${2:-}
if [[ -z $program ]]; then
  for candidate in "$root"/build/release/ui/connected-components "$root"/build/ui/connected-components \
    "$root"/build*/ui/connected-components "$root"/build/*/ui/connected-components; do
    if [[ -x $candidate ]]; then
      program=$candidate
      break
    fi
  done
fi
[[ -n $program && -x $program ]] || {
  echo "$0: no connected-components found; build it first or name it" >&2
  exit 1
}

for tool in Xvfb metacity xdotool xprop import; do
  command -v "$tool" >/dev/null || {
    echo "$0: $tool is missing (Debian packages: xvfb metacity xdotool x11-utils imagemagick)" >&2
    exit 1
  }
done

work=$(mktemp -d)
pids=()
cleanup() {
  local pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${pids[@]}"; do
    # Bounded: whatever does not end within two seconds of SIGTERM gets SIGKILL.
    for _ in $(seq 20); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# Waits up to $1 seconds for the command that follows to succeed.
wait_for() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
pids+=($!)
has_display() { [[ -s $work/display ]] && [[ $(wc -l <"$work/display") -ge 1 ]]; }
wait_for 20 has_display || {
  echo "$0: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
}
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
unset WAYLAND_DISPLAY XAUTHORITY QT_QPA_PLATFORM QT_SCALE_FACTOR
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A title bar font small enough for the whole caption, as the small title bar of a tool window
# has, in a settings file of this run's own; no compositing, so no shadows around the frame.
mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile" <<'SETTINGS'
[org/gnome/desktop/wm/preferences]
titlebar-uses-system-font=false
titlebar-font='Sans Bold 8'
SETTINGS
GSETTINGS_BACKEND=keyfile metacity --sm-disable --no-composite >"$work/metacity.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 20 wm_running || {
  echo "$0: metacity did not start" >&2
  cat "$work/metacity.log" >&2
  exit 1
}

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
window=
find_window() {
  kill -0 "$program_pid" 2>/dev/null || return 2
  window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1)
  [[ -n $window ]]
}
wait_for 30 find_window || {
  echo "$0: the program showed no window" >&2
  cat "$work/program.log" >&2
  exit 1
}

# The first paint has drawn when the left panel (the drawing area starts at 21,13 in the window)
# shows white discs.
painted() {
  local pixels
  pixels=$(import -silent -window "$window" -crop 105x105+21+13 +repage -depth 8 txt:- 2>/dev/null) ||
    return 1
  [[ $pixels == *'#FFFFFF'* ]]
}
wait_for 30 painted || {
  echo "$0: the first graph was never drawn" >&2
  exit 1
}
sleep 0.5 # let the frame and the focus frame settle

import -silent -frame -window "$window" "$out"
echo "wrote $out"
