# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the shell end-to-end tests (source it): a private desktop, Xvfb
# with openbox, on a display of its own; a scratch folder that also holds the
# game's settings and records; polling waits; and the windows found by name.
#
# A script sets `outdir` (or leaves it empty) and may define `on_fail`, run
# before a failure ends it (for a screenshot). Exit 77 means skipped.

skip() {
    echo "SKIPPED: $*"
    exit 77
}
fail() {
    echo "FAILED: $*" >&2
    declare -F on_fail >/dev/null && on_fail
    exit 1
}

# require TOOL...: skips the test unless every tool is installed.
require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
    done
}

scratch="$(mktemp -d)"
# The game keeps its settings and records in the scratch folder, never in the real home.
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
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

# wait_until SECONDS COMMAND...: polls COMMAND every 0.1 s until it succeeds
# or SECONDS pass.
wait_until() {
    local seconds="$1"
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# start_desktop [WIDTHxHEIGHT]: Xvfb on a free display, then openbox; sets DISPLAY.
start_desktop() {
    local screen="${1:-1280x1024}"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -dpi 96 -nolisten tcp 3>"$scratch/display" \
        >"$scratch/xvfb.log" 2>&1 &
    pids+=($!)
    if ! wait_until 10 test -s "$scratch/display"; then
        skip "Xvfb did not start: $(tail -n 3 "$scratch/xvfb.log" | tr '\n' ' ')"
    fi
    export DISPLAY=":$(head -n 1 "$scratch/display")"
    echo "X server on $DISPLAY"
    openbox >"$scratch/openbox.log" 2>&1 &
    pids+=($!)
    wait_until 10 wm_running || fail "openbox did not start"
}
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# The id of the visible window whose name matches NAME (a regular expression).
window_id() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
has_window() { [ -n "$(window_id "$1")" ]; }
no_window() { [ -z "$(window_id "$1")" ]; }

# wait_window NAME SECONDS: prints the window's id once it is shown.
wait_window() {
    wait_until "$2" has_window "$1" || fail "no window \"$1\" after $2 s"
    window_id "$1"
}

# Screen place of the top-left corner of a window's client area, and its size.
origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        END {print x, y}'
}
extent() {
    xwininfo -id "$1" | awk '/^  Width:/ {w=$NF} /^  Height:/ {h=$NF} END {print w, h}'
}

main_title='^Puckrush: By Dorvanel$'
login_title='^Login As$'
result_title='^ You (Won|Lost)!!!$'
