#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game under a dark desktop theme (Qt's GTK platform theme with
# Adwaita's dark variant) against the plain light one: the client areas of
# the main window and the login dialog, every designed label and control in
# them, are the same to the pixel. The menus follow the theme.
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
start_desktop 1280x1024
cd "$workdir" || fail "no working folder $workdir"

# shot WINDOW FILE: the window's client area, less the menu bar of MENU pixels.
shot() {
    local width height
    read -r width height < <(extent "$1")
    import -window "$1" -crop "${width}x$((height - $3))+0+$3" +repage "$2" 2>/dev/null
}
# same_within SECONDS WINDOW MENU REFERENCE FILE: waits until the window's
# client area is the reference (the text box's caret blinks).
same_within() {
    local deadline=$((SECONDS + $1))
    while [ "$SECONDS" -le "$deadline" ]; do
        shot "$2" "$5" "$3" &&
            [ "$(compare -metric AE "$4" "$5" null: 2>&1)" = "0" ] && return 0
    done
    return 1
}

# run THEME: the game under the theme (light or dark), its main window and
# its login dialog shot into OUTDIR/THEME-main.png and THEME-login.png, or,
# with a reference, compared with the light ones.
run() {
    local theme="$1" main login ox oy
    if [ "$theme" = dark ]; then
        QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark QT_QPA_PLATFORM=xcb "$game" \
            >"$outdir/dark-game.log" 2>&1 &
    else
        QT_QPA_PLATFORMTHEME= QT_QPA_PLATFORM=xcb "$game" >"$outdir/light-game.log" 2>&1 &
    fi
    game_pid=$!
    pids+=("$game_pid")
    main=$(wait_window "$main_title" 20)
    # The main window still, then the login dialog opened by its button.
    wait_until 10 shot "$main" "$scratch/$theme-a.png" 21 || fail "no picture of the main window"
    if [ "$theme" = light ]; then
        until shot "$main" "$outdir/light-main.png" 21 &&
            [ "$(compare -metric AE "$scratch/light-a.png" "$outdir/light-main.png" null: 2>&1)" = "0" ]; do
            cp "$outdir/light-main.png" "$scratch/light-a.png"
        done
    else
        same_within 10 "$main" 21 "$outdir/light-main.png" "$outdir/dark-main-client.png" ||
            fail "the main window differs under the dark theme (dark-main-client.png)"
        import -frame -window "$main" "$outdir/dark-main.png"
    fi
    echo "$theme: main window"
    read -r ox oy < <(origin "$main")
    xdotool mousemove --sync $((ox + 60)) $((oy + 21 + 452)) click 1
    login=$(wait_window "$login_title" 10)
    xdotool mousemove --sync 0 0
    if [ "$theme" = light ]; then
        shot "$login" "$scratch/light-a.png" 0
        until shot "$login" "$outdir/light-login.png" 0 &&
            [ "$(compare -metric AE "$scratch/light-a.png" "$outdir/light-login.png" null: 2>&1)" = "0" ]; do
            cp "$outdir/light-login.png" "$scratch/light-a.png"
        done
    else
        same_within 10 "$login" 0 "$outdir/light-login.png" "$outdir/dark-login.png" ||
            fail "the login dialog differs under the dark theme (dark-login.png)"
    fi
    echo "$theme: login dialog"
    kill "$game_pid"
    wait "$game_pid" 2>/dev/null
    wait_until 10 no_window "$main_title" || fail "the game did not end"
}

run light
run dark
echo "the main window and the login dialog draw the same under the dark theme"
