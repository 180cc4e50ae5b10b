#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with an audio device: a private PulseAudio server whose one
# output is a null sink, so the real player decodes and plays for real without
# a sound card. Exit 77 (skipped) when PulseAudio is not installed or will not
# start.
set -uo pipefail

command -v pulseaudio >/dev/null 2>&1 || { echo "SKIPPED: pulseaudio is not installed"; exit 77; }

scratch="$(mktemp -d)"
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

export XDG_RUNTIME_DIR="$scratch/run" HOME="$scratch/home"
mkdir -m 700 -p "$XDG_RUNTIME_DIR" "$HOME"
unset PULSE_SERVER DBUS_SESSION_BUS_ADDRESS
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --load="module-null-sink sink_name=puckrush_null" \
    --load="module-native-protocol-unix" >"$scratch/pulseaudio.log" 2>&1 &
server=$!

deadline=$((SECONDS + 10))
until [ -S "$XDG_RUNTIME_DIR/pulse/native" ]; do
    if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$server" 2>/dev/null; then
        echo "SKIPPED: pulseaudio did not start: $(tail -n 2 "$scratch/pulseaudio.log" | tr '\n' ' ')"
        exit 77
    fi
    sleep 0.1
done

"$@"
