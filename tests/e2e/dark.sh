#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game under a dark desktop theme (Qt's GTK platform theme with
# Adwaita's dark variant) against the plain light one: the client areas of
# the main window (options panel shut and open), the login dialog and the
# Records window, every designed label and control in them, are the same to
# the pixel. The menus
# follow the theme.
#
# Usage: dark.sh GAME WORKDIR OUTDIR
# OUTDIR gets the screenshots (dark-main.png is the main window under the
# dark theme, for the documentation). Exit 77 (skipped) when the tools, the
# GTK platform theme or an X server are not to be had.
set -uo pipefail

game="$1"
workdir="$2"
outdir="$3"

source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
on_fail() { [ -n "${DISPLAY:-}" ] && import -window root "$outdir/dark-failure.png" 2>/dev/null; }

require Xvfb openbox xdotool xwininfo import compare convert
ls /usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so >/dev/null 2>&1 ||
    skip "no GTK platform theme for Qt (qt6-gtk-platformtheme)"
[ -x "$game" ] || fail "no game at $game"
mkdir -p "$outdir"
start_desktop 1920x1080
cd "$workdir" || fail "no working folder $workdir"

# shot WINDOW FILE MENU: the window's client area, less the menu bar of MENU pixels.
shot() {
    local width height
    read -r width height < <(extent "$1")
    import -window "$1" -crop "${width}x$((height - $3))+0+$3" +repage "$2" 2>/dev/null
}
# same AE_PICTURE OTHER: the two pictures are the same to the pixel.
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }

# still WINDOW MENU NAME: under the light theme, the window's client area once
# two shots in a row agree (the text box's caret blinks), kept as
# OUTDIR/light-NAME.png; under the dark one, waits until the client area is
# that picture, the last shot kept as OUTDIR/dark-NAME.png.
still() {
    local window="$1" menu="$2" name="$3" deadline=$((SECONDS + 10))
    if [ "$theme" = light ]; then
        wait_until 10 shot "$window" "$scratch/light-a.png" "$menu" || fail "no picture of the $name"
        until shot "$window" "$outdir/light-$name.png" "$menu" &&
            same "$scratch/light-a.png" "$outdir/light-$name.png"; do
            [ "$SECONDS" -le "$deadline" ] || fail "the $name does not keep still"
            cp "$outdir/light-$name.png" "$scratch/light-a.png"
        done
    else
        until shot "$window" "$outdir/dark-$name.png" "$menu" &&
            same "$outdir/light-$name.png" "$outdir/dark-$name.png"; do
            [ "$SECONDS" -le "$deadline" ] ||
                fail "the $name differs under the dark theme (dark-$name.png)"
        done
    fi
    echo "$theme: $name"
}

height_above() { [ "$(extent "$1" | cut -d' ' -f2)" -gt "$2" ]; }

# run THEME: the game under the theme (light or dark): its main window with
# the options panel shut and open, its Records window and its login dialog,
# kept under the light theme and compared with those under the dark one.
run() {
    theme="$1"
    local main login records ox oy height
    if [ "$theme" = dark ]; then
        QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark QT_QPA_PLATFORM=xcb "$game" \
            >"$outdir/dark-game.log" 2>&1 &
    else
        QT_QPA_PLATFORMTHEME= QT_QPA_PLATFORM=xcb "$game" >"$outdir/light-game.log" 2>&1 &
    fi
    game_pid=$!
    pids+=("$game_pid")
    main=$(wait_window "$main_title" 20) || exit 1
    still "$main" 21 main
    # The options panel, opened by its check box (the cpu scroll bar, the
    # colour lists, the check boxes).
    read -r ox oy < <(origin "$main")
    read -r _ height < <(extent "$main")
    xdotool mousemove --sync $((ox + 16)) $((oy + 21 + 488)) click 1
    xdotool mousemove --sync 0 0
    wait_until 10 height_above "$main" "$height" || fail "the options panel did not open"
    still "$main" 21 panel
    [ "$theme" = dark ] && import -frame -window "$main" "$outdir/dark-main.png"
    # The Records window (its table, totals and chart), opened by its key
    # beside the main window, which keeps the focus.
    xdotool key ctrl+r
    records=$(wait_window '^Records$' 10) || exit 1
    still "$records" 0 records
    # The login dialog, opened by its button.
    read -r ox oy < <(origin "$main")
    xdotool mousemove --sync $((ox + 60)) $((oy + 21 + 452)) click 1
    login=$(wait_window "$login_title" 10) || exit 1
    xdotool mousemove --sync 0 0
    still "$login" 0 login
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null
    wait_until 10 no_window "$main_title" || fail "the game did not end"
}

run light
run dark
echo "the main window, its options panel, the login dialog and the Records window draw the same under the dark theme"
