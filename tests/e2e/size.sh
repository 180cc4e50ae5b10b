#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game at 200% under a private X server (Xvfb with openbox), driven
# by real X input: the windows open at twice their design size, and the
# player's paddle stands exactly under the pointer, read back from the screen.
#
# Usage: size.sh GAME WORKDIR OUTDIR
# Screenshots go to OUTDIR (size-main.png and size-login.png are the window
# pictures for the documentation). Exit 77 (skipped) when the tools or an X
# server are not to be had.
set -uo pipefail

game="$1"
workdir="$2"
outdir="$3"
percent=200

source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
on_fail() { [ -n "${DISPLAY:-}" ] && import -window root "$outdir/size-failure.png" 2>/dev/null; }

require Xvfb openbox xdotool xwininfo xprop import convert
[ -x "$game" ] || fail "no game at $game"
mkdir -p "$outdir"
# A screen with room for the main window at 200%, options panel open.
start_desktop 2560x1600

# Clicks at design pixels (X, Y) of a window's client area, at the size.
click_in() {
    local id="$1" x="$2" y="$3" ox oy
    read -r ox oy < <(origin "$id")
    xdotool mousemove --sync $((ox + x * percent / 100)) $((oy + y * percent / 100)) click 1
    sleep 0.3
}

cd "$workdir" || fail "no working folder $workdir"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 "$game" --size "$percent" \
    >"$outdir/size-game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")

main=$(wait_window "$main_title" 20)
sleep 1
# The main window's client area: 4620 x 7995 twips, 308 x 533 pixels at 100%.
read -r width height < <(extent "$main")
[ "$width" -eq 616 ] && [ "$height" -eq 1066 ] || fail "main window ${width}x${height} at 200%"
import -frame -window "$main" "$outdir/size-main.png" || fail "no screenshot of the main window"
echo "main window ${width}x${height}"

# Login (the button at the Start place), a nickname, a character, Apply, Close.
click_in "$main" 60 $((21 + 452))
login=$(wait_window "$login_title" 10)
sleep 0.5
read -r width height < <(extent "$login")
[ "$width" -eq 564 ] && [ "$height" -eq 538 ] || fail "login dialog ${width}x${height} at 200%"
click_in "$login" 169 27
xdotool type --delay 60 "Ada"
click_in "$login" 40 120
sleep 0.5
import -frame -window "$login" "$outdir/size-login.png" || fail "no screenshot of the login dialog"
click_in "$login" 250 245
click_in "$login" 250 245
wait_until 5 no_window "$login_title" || fail "the login dialog stayed open"
echo "logged in"

# Start, then the pointer to spots of the lower half of the table. The paddle
# is 255 twips across with its Left at X - 120: its centre lies 7.5 twips (one
# pixel at 200%) right of and below the pointer.
click_in "$main" 60 $((21 + 453))
read -r ox oy < <(origin "$main")
table_x=$((480 * percent / 1500))
table_y=$((21 * percent / 100 + 120 * percent / 1500))

# The centre of the red pixels within 40 pixels of (X, Y) of the client area.
paddle_centre() {
    import -window "$main" "$scratch/table.png" 2>/dev/null || return 1
    convert "$scratch/table.png" -crop 81x81+$(($1 - 40))+$(($2 - 40)) +repage txt:- |
        awk -v x0=$(($1 - 40)) -v y0=$(($2 - 40)) -F'[,:() ]+' '
            NR > 1 && $3 > 150 && $4 < 90 && $5 < 90 { sx += $1; sy += $2; n++ }
            END { if (n > 100) printf "%.1f %.1f\n", x0 + sx / n, y0 + sy / n }'
}
near() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; exit !(d <= 1.5 && d >= -1.5) }'; }
paddle_at() {
    local cx cy
    read -r cx cy < <(paddle_centre "$1" "$2") || return 1
    [ -n "$cx" ] && near "$cx" $(($1 + 1)) && near "$cy" $(($2 + 1))
}

for spot in "101 601" "333 707" "64 451" "417 650" "250 420" "371 739" "30 530"; do
    read -r sx sy <<<"$spot"
    x=$((table_x + sx))
    y=$((table_y + sy))
    xdotool mousemove --sync $((ox + x)) $((oy + y))
    if ! wait_until 3 paddle_at "$x" "$y"; then
        fail "pointer at ($x, $y) of the client area, paddle centre at ($(paddle_centre "$x" "$y"))"
    fi
    echo "pointer ($x, $y): paddle centre ($(paddle_centre "$x" "$y"))"
done

xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key --window "$main" F9
game_gone() { ! kill -0 "$game_pid" 2>/dev/null; }
wait_until 10 game_gone || fail "the game did not end after F9"
echo "PASSED: windows at 200%, the paddle under the pointer"
