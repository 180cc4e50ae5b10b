#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# on_x.sh PROGRAM [ARG...]: runs a test program on a private X server with a
# window manager (the end-to-end tests' desktop), through Qt's X11 platform.
set -uo pipefail
outdir=""
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/desktop.sh"
require Xvfb openbox xprop
start_desktop 1024x768
# Qt's X11 platform reads the keyboard map through libxkbcommon-x11, which
# strndup()s the server's names within their length, not up to a NUL: the
# sanitizers' strict string checks would stop it there (Qt's code, not ours).
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
QT_QPA_PLATFORM=xcb "$@"
