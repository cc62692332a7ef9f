#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The connected-components developers
# SPDX-License-Identifier: MIT

# Builds the program (the "app" preset: Release, no tests) and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake --preset app
cmake --build --preset app -j"$(nproc)" --target connected-components
exec build/app/ui/connected-components
