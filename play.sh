#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game (Release) and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"

puckrush_install_packages "${PUCKRUSH_PACKAGES[@]}"
PUCKRUSH_TARGET=puckrush puckrush_build build -DCMAKE_BUILD_TYPE=Release
exec "$PUCKRUSH_ROOT/build/puckrush" "$@"
