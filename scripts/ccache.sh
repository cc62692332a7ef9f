#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# The presets' compiler launcher: compiles through Debian's ccache when it is
# installed, else runs the compiler as it is. The cache lives outside the
# clone, so every clone and build on the machine shares it: paths inside the
# clone are hashed relative to it (base_dir), the build folder left out of the
# hash of a -g build (hash_dir), hence another clone's objects serve this one.
# The compiler (its path, size and time), every flag (sanitizers and target
# included) and the preprocessed headers are in the key, so the sanitizer and
# cross builds never take each other's objects. The precompiled headers
# (cmake/PrecompiledHeaders.cmake) are cached too: their key is their text,
# not their time (sloppiness), and an object that uses one hashes its content.
if ! command -v ccache >/dev/null; then
  exec "$@"
fi
repo=${BASH_SOURCE[0]%/*}/..
CCACHE_BASEDIR=$(cd "$repo" && pwd -P)
export CCACHE_BASEDIR
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/connected-components/ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-1G}
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
exec ccache "$@"
