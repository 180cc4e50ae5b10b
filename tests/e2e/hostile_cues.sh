#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The road of a match (play_match.sh) with an audio device (a private
# PulseAudio null sink) and a `sounds` folder of hostile files in the game's
# working folder, under a cap on the game's address space so that a fault
# fails the test instead of taking the machine's memory:
#   huge:    every cue a valid 500 MB WAVE file (sparse, so no disk is spent);
#   hostile: the start-up cue a link to a pipe, the others in turn a link to
#            /dev/zero, an 8 GB sparse file, 500 MB of zeros, a 500 MB WAVE file.
# The game must show its window, play the whole road and end normally; its
# peak memory is printed for each folder.
#
# Usage: hostile_cues.sh GAME BUILD_DIR OUTDIR
set -uo pipefail

game="$1"
build="$2"
outdir="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cap=$((4 * 1024 * 1024 * 1024))

command -v prlimit >/dev/null 2>&1 || { echo "SKIPPED: prlimit is not installed"; exit 77; }
mapfile -t names < <(cd "$build/sounds" && ls -- *.wav)
[ "${#names[@]}" -eq 42 ] || { echo "FAILED: no cue list in $build/sounds" >&2; exit 1; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# A valid PCM WAVE file (16-bit mono, 22050 Hz) of 500 MB of silence.
huge_wave() {
    printf 'RIFF\x24\x00\x40\x1fWAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00'"\
"'\x44\xac\x00\x00\x02\x00\x10\x00data\x00\x00\x40\x1f' >"$1"
    truncate -s $((44 + 500 * 1024 * 1024)) "$1"
}

make_folder() {
    local kind="$1" sounds="$2/sounds" i=0 name
    mkdir -p "$sounds"
    mkfifo "$2/pipe"
    for name in "${names[@]}"; do
        if [ "$kind" = huge ]; then
            huge_wave "$sounds/$name"
        elif [ "${name,,}" = pobbin.wav ]; then
            ln -s "$2/pipe" "$sounds/$name"
        else
            case $((i++ % 4)) in
            0) ln -s /dev/zero "$sounds/$name" ;;
            1) truncate -s 8G "$sounds/$name" ;;
            2) truncate -s 500M "$sounds/$name" ;;
            3) huge_wave "$sounds/$name" ;;
            esac
        fi
    done
}

status=0
for kind in huge hostile; do
    workdir="$scratch/$kind"
    make_folder "$kind" "$workdir"
    echo "== $kind"
    "$here/../sound/with_null_audio.sh" prlimit --as="$cap" \
        "$here/play_match.sh" "$game" "$workdir" "$outdir/$kind" >"$scratch/$kind.log" 2>&1
    result=$?
    cat "$scratch/$kind.log"
    [ "$result" -eq 77 ] && exit 77
    [ "$result" -eq 0 ] || status=1
done
exit "$status"
