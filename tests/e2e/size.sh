#!/usr/bin/env bash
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

skip() {
    echo "SKIPPED: $*"
    exit 77
}
fail() {
    echo "FAILED: $*" >&2
    [ -n "${DISPLAY:-}" ] && import -window root "$outdir/size-failure.png" 2>/dev/null
    exit 1
}

for tool in Xvfb openbox xdotool xwininfo xprop import convert; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
[ -x "$game" ] || fail "no game at $game"
mkdir -p "$outdir"

scratch="$(mktemp -d)"
# The game keeps its records in the scratch folder, never in the real home.
export XDG_DATA_HOME="$scratch/data"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

wait_until() {
    local seconds="$1"
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# A screen with room for the main window at 200%, options panel open.
Xvfb -displayfd 3 -screen 0 2560x1600x24 -dpi 96 -nolisten tcp 3>"$scratch/display" \
    >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
if ! wait_until 10 test -s "$scratch/display"; then
    skip "Xvfb did not start: $(tail -n 3 "$scratch/xvfb.log" | tr '\n' ' ')"
fi
export DISPLAY=":$(head -n 1 "$scratch/display")"
openbox >"$scratch/openbox.log" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until 10 wm_running || fail "openbox did not start"

window_id() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
has_window() { [ -n "$(window_id "$1")" ]; }
no_window() { [ -z "$(window_id "$1")" ]; }
wait_window() {
    wait_until "$2" has_window "$1" || fail "no window \"$1\" after $2 s"
    window_id "$1"
}
origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        END {print x, y}'
}
extent() {
    xwininfo -id "$1" | awk '/^  Width:/ {w=$NF} /^  Height:/ {h=$NF} END {print w, h}'
}
# Clicks at design pixels (X, Y) of a window's client area, at the size.
click_in() {
    local id="$1" x="$2" y="$3" ox oy
    read -r ox oy < <(origin "$id")
    xdotool mousemove --sync $((ox + x * percent / 100)) $((oy + y * percent / 100)) click 1
    sleep 0.3
}

main_title='^Puckrush: By Dorvanel$'
login_title='^Login As$'

cd "$workdir" || fail "no working folder $workdir"
# The settings go to the scratch folder, never to the real home.
XDG_CONFIG_HOME="$scratch/config" \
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
