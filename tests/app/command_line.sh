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

one_usage_line="$name: [^\\]*; usage: $name [^\\]*\\\\n"
help_text="[Uu]sage: $name .*--help.*--version.*"

expect 0 "$help_text" "" --help
expect 0 "$help_text" "" -h
expect 0 "$name $version\\\\n" "" --version
expect 0 "$name $version\\\\n" "" -v
expect 2 "" "$one_usage_line" --bogus
expect 2 "" "$one_usage_line" -x
expect 2 "" "$one_usage_line" stray
expect 2 "" "$one_usage_line" --help --bogus
expect 2 "" "$one_usage_line" --version stray

if [ "$kind" = game ]; then
    expect 0 ".*--size <PERCENT>.*--mute.*" "" --help
    expect 0 "$name $version\\\\n" "" --size 150 --mute --version
    for bad in 120 0 -100 abc 150.5 ""; do
        expect 2 "" "$one_usage_line" --size "$bad"
    done
    expect 2 "" "$one_usage_line" --size
    expect 2 "" "$one_usage_line" --mute=yes
fi

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "all cases passed"
