#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The trace tool's standard streams, arguments and limits, through the real
# binary. Every refusal is exactly one short line of printable text on stderr
# with its exit status, and nothing on stdout; no case may crash.
#
# Usage: cli_test.sh PUCKRUSH-TRACE [memory]
#   memory: also run the cases that read large inputs under a cap on the
#           address space (not under AddressSanitizer, which needs more).
set -uo pipefail

trace="$1"
memory="${2:-}"
cap=$((256 * 1024 * 1024))
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

# check NAME STATUS MESSAGE-PATTERN: the last case's outcome, from the files
# $scratch/out, $scratch/err and $scratch/status.
check() {
    local name="$1" want="$2" pattern="$3" status err
    status="$(cat "$scratch/status")"
    err="$(cat "$scratch/err")"
    local problem=""
    if [ "$status" -ne "$want" ]; then
        problem="exit status $status, not $want"
    elif [ "$want" -ne 0 ] && [ -s "$scratch/out" ]; then
        problem="wrote to stdout"
    elif [ "$want" -ne 0 ] && [ "$(wc -l <"$scratch/err")" -ne 1 ]; then
        problem="$(wc -l <"$scratch/err") lines on stderr"
    elif LC_ALL=C grep -q '[^[:print:]]' "$scratch/err"; then
        problem="stderr holds a byte that is not printable"
    elif [ "${#err}" -gt 200 ]; then
        problem="a line of ${#err} characters on stderr"
    elif ! [[ "$err" =~ $pattern ]]; then
        problem="stderr does not match '$pattern'"
    fi
    if [ -n "$problem" ]; then
        echo "FAILED: $name: $problem"
        echo "  stderr: $(head -c 300 "$scratch/err" | cat -v)"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

# run COMMAND...: runs it with stdout and stderr in $scratch; standard input
# comes from the caller.
run() {
    "$@" >"$scratch/out" 2>"$scratch/err"
    echo $? >"$scratch/status"
}

refused="^puckrush-trace: "

# Standard input that cannot be read.
run "$trace" <&-
check "standard input closed" 2 "${refused}standard input is closed$"
run "$trace" <"$scratch"
check "standard input a directory" 2 "${refused}cannot read the input: Is a directory$"
run "$trace" 0>"$scratch/write-only"
check "standard input open for writing only" 2 "${refused}cannot read the input: "

# Arguments and keys are echoed short and escaped.
run "$trace" $'a\e[2Jb\nc'
check "an argument with an escape and a newline" 2 \
    "${refused}unexpected argument 'a\\\\x1b\[2Jb\\\\x0ac'; usage: "
run "$trace" "$(head -c 100000 /dev/zero | tr '\0' x)"
check "an argument of 100000 letters" 2 "${refused}unexpected argument 'x{64}'\.\.\.; usage: "
run "$trace" --help "$(printf '\xff\xfe')"
check "a second argument that is not text" 2 "${refused}unexpected argument '\\\\xff\\\\xfe'"
{ printf '{"'; head -c 1000000 /dev/zero | tr '\0' k; printf '": 1}'; } >"$scratch/key.json"
run "$trace" <"$scratch/key.json"
check "a key of a million letters" 2 "${refused}unknown field \"k{64}\"\.\.\.$"

# Answers that cannot be written.
: >"$scratch/out"
"$trace" --help >/dev/full 2>"$scratch/err"
echo $? >"$scratch/status"
check "--help into a full disk" 1 "${refused}cannot write to standard output$"
"$trace" --version >&- 2>"$scratch/err"
echo $? >"$scratch/status"
check "--version into a closed output" 1 "${refused}cannot write to standard output$"
run "$trace" --version
check "--version" 0 "^$"
# A reader that leaves early: the write fails, which ends the run with 1.
: >"$scratch/out"
{
    "$trace" <<<'{"ticks": 1000000}' 2>"$scratch/err"
    echo $? >"$scratch/status"
} | head -c 1 >/dev/null
check "a reader that leaves early" 1 "${refused}cannot write the trace to standard output$"

# Every trace it prints reads back as input, at the top of the score range
# too: a goal from there is either scored and read back, or refused.
for score in 999999999 1000000000; do
    run "$trace" <<<'{"vars": {"puckx": 1500, "pucky": -10, "goal": true}, "score": ['"$score"', 0]}'
    if [ "$(cat "$scratch/status")" -ne 0 ]; then
        check "a goal from $score" 2 "${refused}the player's score plus \"ticks\" must be at most"
        continue
    fi
    tail -n 1 "$scratch/out" | sed 's/, "cues".*/, "ticks": 0}/; s/^{"tick": [0-9]*, /{/' \
        >"$scratch/again.json"
    run "$trace" <"$scratch/again.json"
    check "a goal from $score, read back" 0 "^$"
done

# Large inputs, read in bounded memory.
moves() { # moves COUNT: an input of COUNT moves of one tick
    printf '{"ticks": 2, "moves": ['
    yes '[1, 900, 4200],' | head -n "$(($1 - 1))"
    printf '[2, 1000, 4000]]}'
}
limited=()
[ "$memory" = memory ] && limited=(prlimit --as="$cap")
moves 1000001 | run "${limited[@]}" "$trace"
check "a million and one moves" 2 "${refused}\"moves\" holds more than 1000000 moves$"
if [ "$memory" = memory ]; then
    moves 1000000 | run "${limited[@]}" "$trace"
    check "a million moves under a cap" 0 "^$"
    [ "$(wc -l <"$scratch/out")" -eq 2 ] || { echo "FAILED: a million moves: not two lines"; failures=$((failures + 1)); }
    moves 10000000 | run "${limited[@]}" "$trace"
    check "ten million moves under a cap" 2 "${refused}\"moves\" holds more than 1000000 moves$"
    { printf '{"ticks": 1'; head -c 70000000 /dev/zero | tr '\0' ' '; printf '}'; } |
        run "${limited[@]}" "$trace"
    check "70 MB of blanks under a cap" 2 "${refused}the input is longer than 67108864 bytes$"
    { printf '{"'; head -c 67000000 /dev/zero | tr '\0' k; printf '": 1}'; } |
        run "${limited[@]}" "$trace"
    check "a key of 64 MiB under a cap" 2 "${refused}unknown field \"k{64}\"\.\.\.$"
    { printf '{"vars": '; yes '[' | head -n 5000000 | tr -d '\n'; } | run "${limited[@]}" "$trace"
    check "five million open lists under a cap" 2 \
        "${refused}the input holds more than 10000 values besides its moves$"
fi

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
