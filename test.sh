#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and runs every test: first the Release
# build, then the same suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer. Windows run headless.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"

puckrush_install_packages "${PUCKRUSH_PACKAGES[@]}" "${PUCKRUSH_TEST_PACKAGES[@]}"

export QT_QPA_PLATFORM=offscreen
# Whatever a test forgets to point elsewhere, the player's own settings and
# records are never touched: the whole run gets a home of its own.
scratch_home="$(mktemp -d)"
trap 'rm -rf "$scratch_home"' EXIT
export HOME="$scratch_home" XDG_CONFIG_HOME="$scratch_home/.config" \
  XDG_DATA_HOME="$scratch_home/.local/share" XDG_CACHE_HOME="$scratch_home/.cache"
jobs="$(nproc)"

echo "== Release build"
puckrush_build build -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$PUCKRUSH_ROOT/build" --output-on-failure -j"$jobs"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
puckrush_build build-asan -DCMAKE_BUILD_TYPE=Debug -DPUCKRUSH_SANITIZE=ON -DPUCKRUSH_BENCH=OFF
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PUCKRUSH_ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$PUCKRUSH_ROOT/build-asan" --output-on-failure -j"$jobs"
