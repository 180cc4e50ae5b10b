#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the game's 42 cue recordings, and the two built-in sounds in ../builtin,
# from speech synthesis (espeak-ng) and tone synthesis (sox). Every run gives
# the same files: espeak-ng is deterministic and sox runs in repeatable mode
# (-R), which fixes the seeds of its noise generator and of dither.
#
# Format of every file: 16-bit signed PCM WAV, mono, 22050 Hz. Cues peak at
# -3 dBFS; the wall tick is kept well below them.
#
# Usage: bash make_sounds.sh   (needs espeak-ng and sox)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
builtin_dir="$here/../builtin"
mkdir -p "$builtin_dir"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rate=22050
fmt=(-b 16 -e signed-integer -c 1 -r "$rate")

sx() { sox -R -V1 "$@"; }

# speak PIECE VOICE PITCH SPEED TEXT: speech into $work/PIECE.wav, without
# the silence the synthesiser leaves at both ends.
speak() {
  espeak-ng -v "$2" -p "$3" -s "$4" -w "$work/$1.tmp.wav" "$5"
  sx "$work/$1.tmp.wav" "${fmt[@]}" "$work/$1.wav" \
    silence 1 0.005 0.3% reverse silence 1 0.005 0.3% reverse
}

# tone PIECE LENGTH SYNTH-ARGS... [-- EFFECTS...]: a synthesised piece.
tone() {
  local piece=$1 len=$2
  shift 2
  local synth=() effects=()
  while (($#)) && [[ $1 != -- ]]; do synth+=("$1"); shift; done
  (($#)) && shift
  effects=("$@")
  sx -n "${fmt[@]}" "$work/$piece.wav" synth "$len" "${synth[@]}" "${effects[@]}"
}

# fx PIECE EFFECTS...: apply effects to a piece in place.
fx() {
  local piece=$1
  shift
  sx "$work/$piece.wav" "${fmt[@]}" "$work/$piece.fx.wav" "$@"
  mv "$work/$piece.fx.wav" "$work/$piece.wav"
}

# gap PIECE SECONDS: a stretch of silence.
gap() { sx -n "${fmt[@]}" "$work/$1.wav" trim 0 "$2"; }

# join PIECE PARTS...: the parts one after another.
join() {
  local piece=$1
  shift
  local files=()
  for p in "$@"; do files+=("$work/$p.wav"); done
  sx "${files[@]}" "${fmt[@]}" "$work/$piece.wav"
}

# mix PIECE PARTS...: the parts sounding together (each may be "part@delay").
mix() {
  local piece=$1
  shift
  local files=() n=0
  for p in "$@"; do
    local name=${p%@*} delay=0
    [[ $p == *@* ]] && delay=${p#*@}
    n=$((n + 1))
    sx "$work/$name.wav" "${fmt[@]}" "$work/$piece.at$n.wav" pad "$delay"
    files+=(-v 1 "$work/$piece.at$n.wav")
  done
  if ((${#files[@]} == 3)); then
    cp "${files[2]}" "$work/$piece.wav"
  else
    sx -m "${files[@]}" "${fmt[@]}" "$work/$piece.wav"
  fi
}

# finish PIECE DEST [LEVEL]: trim silence at both ends, soften the edges and
# normalise the peak (default -3 dBFS).
finish() {
  local piece=$1 dest=$2 level=${3:--3}
  sx "$work/$piece.wav" "${fmt[@]}" "$work/$piece.trim.wav" \
    silence 1 0.005 0.3% reverse silence 1 0.005 0.3% reverse
  sx "$work/$piece.trim.wav" "${fmt[@]}" "$dest" fade q 0.002 -0 0.01 norm "$level"
}

# level PIECE DEST LEVEL: normalise the peak of a piece whose length is exact.
level() { sx "$work/$1.wav" "${fmt[@]}" "$2" norm "$3"; }

# cue FILE VOICE PITCH SPEED TEXT [EFFECTS...]: a spoken cue in one go.
cue() {
  local file=$1 voice=$2 pitch=$3 speed=$4 text=$5
  shift 5
  speak line "$voice" "$pitch" "$speed" "$text"
  (($#)) && fx line "$@"
  finish line "$here/$file"
}

# --- Spoken cues --------------------------------------------------------------

cue "Get Ready to Rumble.wav" en-us+m1 30 135 "Get ready to rumble!" \
  pitch -150 overdrive 4 reverb 35 50 100 100 0 2
cue "Goaway.wav" en+m2 30 150 "Go away!" pitch -100
cue "Marbo vs Halvane.wav" en-us+m1 35 165 "Marbo versus Halvane!" \
  pitch -100 reverb 30 50 100 100 0 2
cue "Satan vs Halvane.wav" en-us+m1 35 165 "Satan versus Halvane!" \
  pitch -150 reverb 45 50 100 100 0 2
cue "Noonehas.wav" en+m3 55 175 "No one has a free paddle!"
cue "woowee.wav" en+m3 90 170 "Woo-wee!" pitch 250
cue "amidead.wav" en+m2 40 135 "Am I dead?" echo 0.8 0.7 120 0.35
cue "Names.wav" en+f2 60 165 "Names? Enter a proper name!"
cue "unfair.wav" en+m3 80 145 "That's unfair!" pitch 150
cue "slave.wav" en+croak 25 125 "Yes, master?" pitch -250
cue "Beefcake.wav" en+m1 15 125 "Beefcake!" pitch -350 overdrive 6 bass 6

# Characters, each in a voice of their own.
cue "pobbin.wav" en+f3 80 165 "Pobbin!" pitch 300
cue "wilfo.wav" en+m3 70 160 "Wilfo!" pitch 150
cue "Mr Tuddle.wav" en-gb-x-rp+m2 30 125 "Mister Tuddle." pitch -100
cue "jassik.wav" en+f2 70 165 "Jassik!" pitch 100
cue "Halvane.wav" en-gb-x-rp+m3 45 140 "Halvane." reverb 30 50 100 100 0 2
cue "Satan.wav" en+m1 5 110 "Satan!" pitch -550 bass 8 reverb 70 50 100 100 20 4
cue "Marbo.wav" en+m7 35 150 "Marbo! Arr!" pitch -100
cue "GZorgan.wav" en+m1 20 140 "Grumbolt as Zorgan!" \
  pitch -300 flanger 0 2 0 71 0.5 echo 0.8 0.6 60 0.3
cue "Ruvik.wav" en-us+m5 55 160 "Ruvik!" overdrive 5 echo 0.8 0.8 180 0.4 360 0.2
cue "Tobbo.wav" en+f4 99 130 "Tobbo! Goo goo!" pitch 600
cue "Death.wav" en+whisper 10 95 "Death." pitch -450 bass 6 reverb 80 50 100 100 30 6
cue "Mr Flimp.wav" en+m5 80 140 "Mister Flimp." equalizer 1200 1q 9 highpass 300
cue "Liora.wav" en+f5 60 140 "Liora." pitch 100 reverb 25 50 100 100 0 2
cue "kitty.wav" en+f4 99 110 "Mee-ow!" pitch 500
cue "grandpa.wav" en+m2 35 105 "Grandpa!" tremolo 7 55
cue "fennick.wav" en+f3 90 180 "Fennick!" pitch 350
cue "Nubb.wav" en+m4 85 150 "Nubb!" pitch 450
cue "Sunnymo.wav" en-029+m3 45 150 "Big Sunny Mo!"
cue "Orvo.wav" en+m1 50 140 "Orvo. Beep boop." tremolo 90 100 flanger 0 1
cue "Rusko.wav" en+m2 25 130 "Uncle Rusko!" pitch -150
cue "Mr Vantry.wav" en+m6 25 120 "Mister Vantry." pitch -200 reverb 60 50 100 100 10 3
cue "Yebb.wav" en+croak 15 110 "Yebb!" pitch -450 overdrive 8

# Cow: a stretched, lowered "moo" over a soft sawtooth drone.
speak moo en+m1 10 80 "Moooo"
fx moo pitch -600 tempo 0.8 lowpass 1500
tone drone 1.1 sawtooth 115:95 -- lowpass 700 tremolo 5 30 fade q 0.15 -0 0.4 vol 0.5
mix cowmix moo drone@0.05
finish cowmix "$here/cow.wav"

# Boo: one loud "Boo!" then a crowd of low boos at different pitches.
speak boo1 en+m1 30 130 "Boo!"
fx boo1 pitch -100
for i in 1 2 3 4; do
  voices=(en+m1 en+m3 en+f2 en+m7)
  pitches=(20 45 70 30)
  speak "crowd$i" "${voices[i - 1]}" "${pitches[i - 1]}" 110 "Booooo"
done
fx crowd2 pitch -200
fx crowd4 pitch 150
tone murmur 1.1 brownnoise -- lowpass 500 tremolo 3 40 fade q 0.2 -0 0.5 vol 0.4
mix crowd crowd1@0.0 crowd2@0.07 crowd3@0.13 crowd4@0.2 murmur
fx crowd reverb 50 50 100 100 0 3
join boo boo1 crowd
finish boo "$here/boo.wav"

# Barfed: a croaked "blargh" over a gurgle of low noise that bends downward.
speak blargh en+croak 20 100 "Bleaaargh!"
fx blargh pitch -200 overdrive 10
tone gurgle 0.8 brownnoise -- lowpass 900 tremolo 17 80 bend 0.1,-500,0.6 fade q 0.05 -0 0.3 vol 0.7
mix barf blargh gurgle@0.15
finish barf "$here/Barfed.wav"

# Killed Pobbin: a comic bonk, then the shout.
tone bonk 0.18 sine 520:140 -- fade q 0 -0 0.16
tone bonkclick 0.02 whitenoise -- lowpass 3000 fade q 0 -0 0.018 vol 0.6
mix bonkhit bonk bonkclick
speak killed en+m3 65 165 "Killed Pobbin!"
gap pause 0.06
join killedpobbin bonkhit pause killed
finish killedpobbin "$here/killed Pobbin.wav"

# Baz: the word, then a springy boing that wobbles and fades.
speak baz en+m3 60 150 "Baz!"
fx baz pitch 100
tone boing 0.6 sine 300 -- vol 0.6 bend 0,1200,0.04 0,-1700,0.06 0,1300,0.06 0,-1000,0.06 0,700,0.07 \
  0,-500,0.07 0,300,0.08 fade q 0.005 -0 0.35
join bazboing baz boing
finish bazboing "$here/baz.wav"

# --- Effects ------------------------------------------------------------------

# Dodge: the paddle strikes the puck, a short plastic "tock".
tone tock 0.09 sine 1150:700 -- fade l 0 -0 0.088
tone tockbody 0.09 triangle 2350:1900 -- fade l 0 -0 0.05 vol 0.4
tone tockclick 0.01 whitenoise -- highpass 2000 fade q 0 -0 0.009 vol 0.5
mix dodge tock tockbody tockclick
level dodge "$here/dodge.wav" -3

# Applause: layers of band-passed noise clapping at different rates.
layers=()
starts=(0.0 0.37 0.71 1.13 1.49 1.87)
rates=(11.3 13.7 9.1 15.9 12.4 17.2)
bands=(1400 2200 1000 3000 1800 2600)
for i in 0 1 2 3 4 5; do
  tone "noise$i" 4 whitenoise -- trim "${starts[i]}" 2.1
  fx "noise$i" sinc "$((bands[i] - 600))-$((bands[i] + 600))" tremolo "${rates[i]}" 95
  layers+=("noise$i@0.0$i")
done
mix clap "${layers[@]}"
fx clap fade q 0.15 -0 0.7 reverb 30 50 100 100 0 2
finish clap "$here/Applause.wav"

# seconds MS: milliseconds written as seconds for sox.
seconds() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }

# Beat: a login drum, snare roll rising to a kick and a crash.
tone kick 0.22 sine 130:40 -- fade q 0.001 -0 0.2
tone snare1 0.08 whitenoise -- sinc 900-5000 fade l 0.001 -0 0.075 vol 0.6
tone snare2 0.08 sine 190:160 -- fade l 0.001 -0 0.07 vol 0.5
mix snare snare1 snare2
tone crash 0.6 whitenoise -- sinc 3000-9000 fade l 0.001 -0 0.58 vol 0.4
hits=()
t=0
for step in 14 12 11 10 9 8 7 7 6 6; do
  hits+=("snare@$(seconds "$t")")
  t=$((t + step * 10))
done
hits+=("kick@$(seconds "$t")" "crash@$(seconds "$t")")
mix beat "${hits[@]}"
finish beat "$here/beat.wav"

# Ifart: a comic raspberry, a low buzz that flutters and sags in pitch.
tone rasp 0.8 sawtooth 105 -- tremolo 27 70 bend 0.05,300,0.1 0.1,-900,0.5 lowpass 1400 overdrive 8 \
  fade q 0.02 -0 0.15
tone flutter 0.8 brownnoise -- lowpass 400 tremolo 27 90 vol 0.3
mix ifart rasp flutter
finish ifart "$here/ifart.wav"

# --- Built-in sounds ----------------------------------------------------------

# Default: a neutral two-tone "bip-bop" for a missing cue.
tone bip 0.1 sine 880 -- fade q 0.005 -0 0.03
tone bop 0.13 sine 587 -- fade q 0.005 -0 0.05
gap bipgap 0.02
join bipbop bip bipgap bop
finish bipbop "$builtin_dir/default.wav" -6

# Tick: the puck's rebound, a very short click, quieter than any cue.
tone tick 0.04 square 2000 -- lowpass 5000 fade q 0.001 -0 0.036
level tick "$builtin_dir/tick.wav" -14
