#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# --mute on the real game, with real keys through a private X server: the
# game starts with "Sound Cues" unchecked for that run only. What the switch
# was at exit is read from the settings file the game leaves, which holds the
# player's own choice: Ctrl+M from an unchecked item checks it, from a
# checked one clears it, and --mute alone stores nothing of its own.
#
# Usage: mute_binary.sh GAME WORKDIR
# Exit 77 (skipped) when the tools or an X server are not to be had.
set -uo pipefail

game="$1"
workdir="$2"

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/desktop.sh"

require Xvfb openbox xdotool xprop
[ -x "$game" ] || fail "no game at $game"
start_desktop

main_title='^Puckrush: By Dorvanel$'
window_id() { xdotool search --onlyvisible --name "$main_title" 2>/dev/null | head -n 1; }
has_window() { [ -n "$(window_id)" ]; }

# Runs the game with ARGS in a settings folder of its own, presses Ctrl+M
# PRESSES times, exits by F9 and prints the stored cue switch.
run() {
    local presses="$1"
    shift
    local config="$scratch/config-$RANDOM$RANDOM"
    (cd "$workdir" && XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb exec "$game" "$@") \
        >"$scratch/game.log" 2>&1 &
    local game_pid=$!
    pids+=("$game_pid")
    wait_until 20 has_window || fail "no main window for $game $*"
    local main
    main=$(window_id)
    # Keys go to the focused window: wait until the main window has the focus.
    focused() {
        xdotool windowactivate --sync "$main" >/dev/null 2>&1
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$main" ]
    }
    wait_until 10 focused || fail "the main window never took the focus"
    local i
    for ((i = 0; i < presses; i++)); do
        xdotool key ctrl+m
    done
    xdotool key F9
    game_gone() { ! kill -0 "$game_pid" 2>/dev/null; }
    wait_until 10 game_gone || fail "the game did not end after F9"
    wait "$game_pid" || fail "the game ended with status $?: $(cat "$scratch/game.log")"
    sed -n 's/^soundCues="\(.*\)"$/\1/p' "$config/puckrush/puckrush.conf"
}

expect() {
    local want="$1" got="$2" what="$3"
    [ "$got" = "$want" ] || fail "$what: the stored switch is '$got', not '$want'"
    echo "ok: $what"
}

expect true "$(run 0 --mute)" "--mute alone is not stored"
expect true "$(run 1 --mute)" "Ctrl+M after --mute turns the cues on"
expect false "$(run 1)" "Ctrl+M without --mute turns them off"
expect true "$(run 2)" "Ctrl+M twice leaves them on"
echo "PASSED: --mute starts with the cues off for that run only"
