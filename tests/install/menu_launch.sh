#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game installed into a scratch prefix and started from its desktop entry
# as a desktop's menu starts it, from a home holding a bad `Sounds` folder,
# with an audio device: the autopkgtest smoke test (debian/tests/smoke) on
# this build. Exit 77 (skipped) when its tools are not installed.
# Usage: menu_launch.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2

for tool in xvfb-run xauth xdotool pulseaudio inotifywait; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0")' 2>/dev/null ||
    { echo "SKIPPED: GLib's Python binding (python3-gi) is not installed"; exit 77; }

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
PUCKRUSH_ENTRY="$prefix/share/applications/org.example.puckrush.desktop" \
    TMPDIR="$prefix" "$source/debian/tests/smoke"
