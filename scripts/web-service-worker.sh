#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Writes the page's service worker into a built page's folder (PAGE/sw.js,
# from platform/web/sw.js): it keeps every file of the folder under a cache
# name made from their contents, so that any change to any of them is a new
# worker to a returning visitor's browser, which then fetches the new files.
#
# usage: scripts/web-service-worker.sh PAGE
set -euo pipefail
if [[ $# -ne 1 || ! -d $1 ]]; then
  echo "usage: $0 PAGE (a folder of the built page)" >&2
  exit 2
fi
# Debian's terser finds its modules through Node's path for Debian's.
export NODE_PATH=/usr/share/nodejs
source=$(cd "$(dirname "$0")/.." && pwd)/platform/web/sw.js
page=$1
# The served files: the worker itself and the download's zip are none.
mapfile -t files < <(cd "$page" && find . -maxdepth 1 -type f ! -name sw.js ! -name '*.zip' \
                       -printf '%P\n' | LC_ALL=C sort)
hash=$(cd "$page" && cat "${files[@]}" | sha256sum | cut -c1-16)
list=$(printf '"./",'; printf '"%s",' "${files[@]}")
sed -e "s/@FILES_HASH@/$hash/" -e "s|/\* @FILES@ \*/|${list%,}|" "$source" |
  terser --compress --mangle --output "$page/sw.js"
