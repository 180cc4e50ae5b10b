#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds and runs the tests. Windows run headless.
#   ./test.sh          every test: the Release build (with the benchmarks), then
#                      the same suite built with AddressSanitizer and
#                      UndefinedBehaviorSanitizer
#   ./test.sh --quick  the Release build, and only the unit and window tests
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"

quick=0
case "${1:-}" in
  "") ;;
  --quick) quick=1 ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

if [ "$quick" -eq 1 ]; then
  puckrush_install_packages "${PUCKRUSH_PACKAGES[@]}" "${PUCKRUSH_TEST_PACKAGES[@]}"
else
  puckrush_install_packages "${PUCKRUSH_PACKAGES[@]}" "${PUCKRUSH_TEST_PACKAGES[@]}" \
    "${PUCKRUSH_BENCH_PACKAGES[@]}"
fi

export QT_QPA_PLATFORM=offscreen
# Whatever a test forgets to point elsewhere, the player's own settings and
# records are never touched: the whole run gets a home of its own.
scratch_home="$(mktemp -d)"
trap 'rm -rf "$scratch_home"' EXIT
export HOME="$scratch_home" XDG_CONFIG_HOME="$scratch_home/.config" \
  XDG_DATA_HOME="$scratch_home/.local/share" XDG_CACHE_HOME="$scratch_home/.cache"
jobs="$(nproc)"
# The tests' builds treat a warning as an error; play.sh's build does not, so
# a newer compiler's new warning never stops a player's build.
werror=-DCMAKE_COMPILE_WARNING_AS_ERROR=ON

if [ "$quick" -eq 1 ]; then
  echo "== Release build, unit and window tests"
  puckrush_build build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DPUCKRUSH_BENCH=OFF "$werror"
  puckrush_check_tiers build
  ctest --test-dir "$PUCKRUSH_ROOT/build" --output-on-failure -j"$jobs" -L '^(unit|window)$'
  exit 0
fi

echo "== Release build"
puckrush_build build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DPUCKRUSH_BENCH=ON "$werror"
puckrush_check_tiers build
ctest --test-dir "$PUCKRUSH_ROOT/build" --output-on-failure -j"$jobs"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
puckrush_build build-asan -DCMAKE_BUILD_TYPE=Debug -DPUCKRUSH_SANITIZE=ON -DBUILD_TESTING=ON \
  -DPUCKRUSH_BENCH=OFF "$werror"
puckrush_check_tiers build-asan
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PUCKRUSH_ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$PUCKRUSH_ROOT/build-asan" --output-on-failure -j"$jobs"
