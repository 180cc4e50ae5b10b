#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared set-up of play.sh and test.sh: installs the Debian packages that are
# missing, then configures and builds. Quick when everything is already there.
set -euo pipefail

PUCKRUSH_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What building and playing the game need on Debian 12 (play.sh). The
# translations are built with Qt's lrelease (qt6-l10n-tools) and gettext's
# msgfmt, which takes AppStream's rules for the metadata (appstream) and
# shared-mime-info's for the replay file's type; Qt's own dialogs speak the
# player's language with qt6-translations-l10n.
PUCKRUSH_PACKAGES=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev libqt6svg6
  libqt6multimedia6 libgl-dev
  libqt6sql6-sqlite qt6-charts-dev libqt6charts6 libqt6opengl6-dev
  nlohmann-json3-dev zlib1g-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libxcb1-dev libxcb-xinput-dev libxcb-xinerama0-dev libsdl2-dev
  librsvg2-bin dpkg-dev
  qt6-l10n-tools gettext appstream shared-mime-info qt6-translations-l10n
)
# What the tests need besides (test.sh): GoogleTest for the engine and the
# trace tool, an X server (Xvfb; Xorg with its dummy driver for monitors side
# by side, which Xvfb does not list), a window manager, input and screenshots
# for the end-to-end tests, a session bus with the accessibility bus and its Python
# binding to read the game from outside, the validators of the installed
# desktop files, GLib's gio and xmllint, which see the replay file's type as a
# file manager does, an audio server for the tests with a null sink, and lintian
# and file, which check the Debian package. The package test also builds the
# Debian package (debhelper and the fonts it takes from the system), checks it
# (devscripts' hardening-check) and runs its autopkgtest smoke test
# (inotify-tools sees the cue files opened; GLib's launcher, through its Python
# binding, starts the game from its desktop entry). The chroot package test
# builds the source package in a clean Debian chroot made by mmdebstrap (uidmap
# lets a user other than root make one in a user namespace). A Wayland compositor
# (Weston) and Qt's Wayland plugin run the game natively on Wayland.
PUCKRUSH_TEST_PACKAGES=(
  libgtest-dev clang-format
  xvfb xserver-xorg-core xserver-xorg-video-dummy xauth openbox xdotool x11-utils
  x11-xserver-utils imagemagick qt6-gtk-platformtheme
  dbus-x11 at-spi2-core python3-pyatspi python3-gi gir1.2-glib-2.0
  desktop-file-utils appstream libglib2.0-bin libxml2-utils pulseaudio python3
  lintian file
  debhelper devscripts autopkgtest fonts-comic-neue fonts-liberation2 inotify-tools
  mmdebstrap uidmap
  weston qt6-wayland
)
# What the benchmarks need (test.sh builds them, -DPUCKRUSH_BENCH=ON): Google
# Benchmark, and TuxPuck, the peer game `puckrush-bench --compare` measures
# beside ours.
PUCKRUSH_BENCH_PACKAGES=(
  libbenchmark-dev
  tuxpuck
)

puckrush_install_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# puckrush_build DIR [cmake options...]: configures and builds everything, or
# only $PUCKRUSH_TARGET when set.
puckrush_build() {
  local dir="$1"
  shift
  cmake -S "$PUCKRUSH_ROOT" -B "$PUCKRUSH_ROOT/$dir" "$@" >/dev/null
  cmake --build "$PUCKRUSH_ROOT/$dir" -j"$(nproc)" ${PUCKRUSH_TARGET:+--target "$PUCKRUSH_TARGET"}
}

# The tiers every test belongs to, as ctest labels (tests/CMakeLists.txt).
PUCKRUSH_TIERS='^(unit|window|e2e|package|device)$'

# puckrush_check_tiers DIR: fails when a test of the build in DIR has no tier,
# as it would then run in no tier's run.
puckrush_check_tiers() {
  local untiered
  untiered="$(ctest --test-dir "$PUCKRUSH_ROOT/$1" -N -LE "$PUCKRUSH_TIERS" | grep 'Test *#' || true)"
  if [ -n "$untiered" ]; then
    echo "Tests without a tier label (see tests/CMakeLists.txt):" >&2
    echo "$untiered" >&2
    return 1
  fi
}
