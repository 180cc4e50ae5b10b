#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game (Release) and starts it. Neither
# the tests nor the benchmarks are configured or built.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"

puckrush_install_packages "${PUCKRUSH_PACKAGES[@]}"
PUCKRUSH_TARGET=puckrush puckrush_build build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DPUCKRUSH_BENCH=OFF
exec "$PUCKRUSH_ROOT/build/puckrush" "$@"
