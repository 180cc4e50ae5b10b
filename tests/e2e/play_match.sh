#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the road of a match on the real game with real X input: a private X
# server (Xvfb) with openbox, the game started in its build folder, and
# xdotool for the mouse and the keyboard. Login, a nickname, a character,
# Apply, Close, an opponent, a match of one goal, Paddle Free, Start; the
# pointer then holds the paddle where the served puck is sure to end up in a
# goal; the result window appears, is closed, and F9 ends the game.
#
# Usage: play_match.sh GAME WORKDIR OUTDIR
# Screenshots of each stage go to OUTDIR. Exit 77 (skipped) when the tools or
# an X server are not to be had.
set -uo pipefail

game="$1"
workdir="$2"
outdir="$3"

source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
on_fail() { shot "failure"; }
shot() {
    [ -n "${DISPLAY:-}" ] || return 0
    import -window root "$outdir/e2e-$1.png" 2>/dev/null
}

require Xvfb openbox xdotool xwininfo xprop import
[ -x "$game" ] || fail "no game at $game"
mkdir -p "$outdir"
start_desktop

# Clicks at (X, Y) pixels of the window's client area.
click_in() {
    local id="$1" x="$2" y="$3" ox oy
    read -r ox oy < <(origin "$id")
    xdotool mousemove --sync $((ox + x)) $((oy + y)) click 1
    sleep 0.3
}

# Places on the main window: its client area starts below the 21-pixel menu
# bar; controls are placed in twips, 15 to a pixel.
menu=21
px() { echo $(($1 / 15)); }

# ---- the road of a match

cd "$workdir" || fail "no working folder $workdir"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_ENABLE_HIGHDPI_SCALING=0 "$game" \
    >"$outdir/e2e-game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")

main=$(wait_window "$main_title" 20)
sleep 1
shot "1-start"
echo "main window up"

# Login (the button at the Start place), then the dialog.
click_in "$main" 60 $((menu + 452))
login=$(wait_window "$login_title" 10)
sleep 0.5
click_in "$login" 169 27          # the nickname box
xdotool type --delay 60 "Ada"
click_in "$login" 40 120          # Pobbin's pick image
click_in "$login" 250 245         # Apply
click_in "$login" 250 245         # Close, in Apply's place
shot "2-login"
wait_until 5 no_window "$login_title" || fail "the login dialog stayed open"
echo "logged in"

# The opponent from the drop-down list, then a match of one goal.
click_in "$main" 204 $((menu + 475))
xdotool type --delay 60 "Tobbo"
xdotool key Return
sleep 0.3
click_in "$main" 288 $((menu + 174)) # "1", the first entry of the games list

# The options panel, and Paddle Free.
click_in "$main" 48 $((menu + 488))  # "Options"
click_in "$main" 72 $((menu + 592))  # "Paddle Free"
shot "3-options"

# Start, then the paddle held at table twips (450, 5580): from there the
# served puck ends in a goal within seconds, whoever scores.
click_in "$main" 60 $((menu + 453))
read -r ox oy < <(origin "$main")
table_x=$((ox + 480 / 15))
table_y=$((oy + menu + 120 / 15))
xdotool mousemove --sync $((table_x + $(px 450))) $((table_y + $(px 5580)))
sleep 1
shot "4-playing"
echo "match started"

if ! wait_until 30 has_window "$result_title"; then
    # A sweep over the lower half until someone scores.
    deadline=$((SECONDS + 60))
    step=0
    until has_window "$result_title"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "no result window after 90 s of play"
        x=$(((step * 37) % 230))
        y=$((190 + (step * 23) % 190))
        xdotool mousemove $((table_x + x)) $((table_y + y))
        step=$((step + 1))
        sleep 0.05
    done
fi
result=$(window_id "$result_title")
sleep 0.5
shot "5-result"
echo "result window: \"$(xdotool getwindowname "$result")\""

click_in "$result" 220 156 # Close
wait_until 5 no_window "$result_title" || fail "the result window stayed open"
shot "6-after-result"

echo "game peak memory: $(awk '/^VmHWM/ {print $2, $3}' "/proc/$game_pid/status")"

# Exit by its shortcut.
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key --window "$main" F9
game_gone() { ! kill -0 "$game_pid" 2>/dev/null; }
wait_until 10 game_gone || fail "the game did not end after F9"
wait "$game_pid"
status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status"
has_window "$main_title" && fail "the main window outlived Exit"

# The game remembers the login and the choices of the match.
conf="$scratch/config/puckrush/puckrush.conf"
for line in 'nickname="Ada"' 'pick="Pobbin"' 'opponent="Tobbo"' 'games="1"'; do
    grep -qxF "$line" "$conf" || fail "the settings file lacks $line: $(tr '\n' ' ' <"$conf" 2>&1)"
done
grep -qi free "$conf" && fail "Paddle Free was remembered"

for stage in 1-start 2-login 3-options 4-playing 5-result 6-after-result; do
    [ -s "$outdir/e2e-$stage.png" ] || fail "no screenshot $stage"
done
# The match is in the records: Ada as Pobbin against Tobbo, one goal, Paddle Free.
record=$(python3 - "$scratch/data/puckrush/records.sqlite" <<'PY'
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute(
    "SELECT nickname, pick, opponent, games, paddle_free, result, player + computer FROM matches"
).fetchall()
print("|".join(str(v) for row in rows for v in row))
PY
) || fail "the records file cannot be read"
case "$record" in
"Ada|Pobbin|Tobbo|1|1|won|1" | "Ada|Pobbin|Tobbo|1|1|lost|1") ;;
*) fail "the records hold \"$record\"" ;;
esac

echo "PASSED: login, match, result window, Exit and the match recorded"
