#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line of a real program, seen from outside: what it prints where,
# and its exit status. Runs with no display at all, as --help and --version
# must answer before any window could be made.
# Usage: command_line.sh PROGRAM NAME VERSION [game]
set -uo pipefail
program=$1 name=$2 version=$3 kind=${4:-tool}
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect STATUS STDOUT STDERR ARGS...: STDOUT and STDERR are extended regular
# expressions the whole stream must match ("" means empty).
expect() {
    local status=$1 out=$2 err=$3
    shift 3
    "$program" "$@" </dev/null >"$scratch/out" 2>"$scratch/err"
    local got=$?
    local problem=""
    [ "$got" -eq "$status" ] || problem+=" exit $got, not $status;"
    matches "$scratch/out" "$out" || problem+=" stdout does not match '$out';"
    matches "$scratch/err" "$err" || problem+=" stderr does not match '$err';"
    if [ -n "$problem" ]; then
        failures=$((failures + 1))
        echo "FAIL: $name $*:$problem"
        sed 's/^/  stdout: /' "$scratch/out"
        sed 's/^/  stderr: /' "$scratch/err"
    fi
}

# matches FILE PATTERN: the file's whole text, newlines turned to \n, matches.
matches() {
    local text
    text=$(awk '{printf "%s\\n", $0}' "$1")
    if [ -z "$2" ]; then
        [ -z "$text" ]
    else
        [[ "$text" =~ ^($2)$ ]]
    fi
}

# runs ARGS...: the game starts with ARGS, its settings and records in the
# scratch folder, and ends with status 0 on SIGTERM once it has its handler
# for it (the caught-signal mask of /proc shows SIGTERM's bit), also when the
# signal comes while its window is still coming up.
runs() {
    local home="$scratch/home" pid status
    mkdir -p -m 700 "$home"
    HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        XDG_RUNTIME_DIR="$home" "$program" "$@" </dev/null >"$scratch/out" 2>"$scratch/err" &
    pid=$!
    local deadline=$((SECONDS + 30))
    until catches_term "$pid"; do
        if ! kill -0 "$pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
            break
        fi
        sleep 0.1
    done
    kill -TERM "$pid" 2>/dev/null
    wait "$pid"
    status=$?
    if [ "$status" -ne 0 ] || grep -q "option\|usage" "$scratch/err"; then
        failures=$((failures + 1))
        echo "FAIL: $name $* ran and ended with status $status"
        sed 's/^/  stderr: /' "$scratch/err"
    fi
}
catches_term() {
    local mask
    # Not the shell between its fork and the game's start, which has handlers of its own.
    [ "$(readlink "/proc/$1/exe")" = "$(readlink -f "$program")" ] || return 1
    mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$1/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((0x$mask >> 14) & 1))
}

one_usage_line="$name: [^\\]*; usage: $name [^\\]*\\\\n"
help_text="[Uu]sage: $name .*--help.*--version.*"

expect 0 "$help_text" "" --help
expect 0 "$help_text" "" -h
expect 0 "$name $version\\\\n" "" --version
expect 0 "$name $version\\\\n" "" -v
expect 2 "" "$one_usage_line" --bogus
expect 2 "" "$one_usage_line" -x
expect 2 "" "$one_usage_line" stray other
expect 2 "" "$one_usage_line" --help --bogus
expect 2 "" "$one_usage_line" --version stray other

# An answer that cannot be written whole: one line and status 1.
for way in full closed; do
    if [ "$way" = full ]; then
        "$program" --help </dev/null >/dev/full 2>"$scratch/err"
    else
        "$program" --version </dev/null >&- 2>"$scratch/err"
    fi
    got=$?
    if [ "$got" -ne 1 ] || ! matches "$scratch/err" "$name: cannot write to standard output\\\\n"; then
        failures=$((failures + 1))
        echo "FAIL: $name: an answer into a $way output ended with status $got"
        sed 's/^/  stderr: /' "$scratch/err"
    fi
done

if [ "$kind" = game ]; then
    # Each fault in one line, in the game's words: small first letters, an
    # unknown option named whole as it was written.
    game_line() { echo "$name: $1; usage: $name [^\\]*\\\\n"; }
    expect 2 "" "$(game_line "unknown option '--Size'")" --Size 200
    expect 2 "" "$(game_line "unknown option '-xyz'")" -xyz
    expect 2 "" "$(game_line "unknown options '--a', '-bc'")" --a=1 -bc
    expect 2 "" "$(game_line "--size may be given only once")" --size 200 --size 150
    expect 2 "" "$(game_line "missing value after '--size'")" --size
    expect 2 "" "$(game_line "unexpected value after '--mute'")" --mute=yes
    # Control characters are escaped and a long argument is cut, as
    # puckrush-trace does, so the line stays one short plain line.
    expect 2 "" "$(game_line "unexpected argument 'a\\\\x1b\\[31mb\\\\x0ac\\\\x07'")" \
        first.puckrush $'a\e[31mb\nc\a'
    expect 2 "" "$(game_line "unknown option '--a\\\\x1bb'")" $'--a\eb'
    expect 2 "" "$(game_line "unexpected argument 'x{64}'\\.\\.\\.")" \
        --replay first.puckrush "$(head -c 102400 /dev/zero | tr '\0' x)"
    # One replay file, named: by --replay once, or bare.
    expect 2 "" "$(game_line "--replay may be given only once")" --replay a --replay b
    expect 2 "" "$(game_line "missing value after '--replay'")" --replay
    expect 2 "" "$(game_line "the replay file's name is empty")" ""
    expect 2 "" "$(game_line "unexpected argument 'b'")" a b
    # Qt's own options are Qt's: they pass the game's command line.
    expect 0 "$name $version\\\\n" "" -style Fusion -reverse --version
    expect 0 "$name $version\\\\n" "" -platform offscreen -qwindowtitle "A b" --version
    expect 0 "$help_text" "" -platformtheme gtk3 --help
    # No display: one line and status 1, not Qt's abort.
    expect 1 "" "$name: cannot open display: neither DISPLAY nor WAYLAND_DISPLAY is set\\\\n"
    # A replay file passes the command line whatever its name, as a desktop
    # entry's %f hands it over; the display is the next thing the game needs.
    expect 1 "" "$name: cannot open display: neither DISPLAY nor WAYLAND_DISPLAY is set\\\\n" \
        "$scratch/final match.puckrush"
    expect 0 "$name $version\\\\n" "" --replay=final.puckrush --version
    free_display=4000
    while [ -e "/tmp/.X11-unix/X$free_display" ]; do free_display=$((free_display + 1)); done
    DISPLAY=":$free_display" expect 1 "" "$name: cannot open display \":$free_display\"\\\\n"
    QT_QPA_PLATFORM=xcb expect 1 "" "$name: cannot open display: DISPLAY is not set\\\\n"
    # A platform Qt has no plugin for: one line and status 1 too.
    expect 1 "" "$name: no such platform \"nonexistent\"; the platforms are [^\\]*offscreen[^\\]*\\\\n" \
        -platform nonexistent
    # With Qt's options the game runs (on Qt's headless platform) until a quit
    # signal ends it as Exit does.
    runs -platform offscreen -style Fusion
    QT_QPA_PLATFORM=offscreen runs -style=Fusion -qwindowtitle Puck -reverse --mute

    expect 0 "Usage: $name \\[options\\] \\[FILE\\].*--size <PERCENT>.*--mute.*--replay <FILE>.*" "" --help
    expect 0 "$name $version\\\\n" "" --size 150 --mute --version
    for bad in 120 0 -100 abc 150.5 ""; do
        expect 2 "" "$one_usage_line" --size "$bad"
    done
    expect 2 "" "$one_usage_line" --size
    expect 2 "" "$one_usage_line" --mute=yes
fi

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "all cases passed"
