#!/usr/bin/env bash
# Makes the game's sounds (effects with sox, spoken praise and hint cues with
# Festival's slt voice, the music loop) into assets/audio/. A sound is made again only when its file is
# missing or this script changed (the stamp keeps the script's hash).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/assets/audio"
script="$root/tools/gen_sounds.sh"
stamp="$out/.stamp"
mkdir -p "$out"

hash="$(sha256sum "$script" | cut -d' ' -f1)"
changed=0
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$hash" ] || changed=1

FMT=(-r 22050 -c 1 -b 16)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# --- small building blocks -------------------------------------------------

# tone FILE SECONDS SYNTH-ARGS... [-- EFFECTS...]: one synthesised piece.
tone() {
  local file=$1 len=$2
  shift 2
  local synth=() effects=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do synth+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  effects=("$@")
  sox -q -n "${FMT[@]}" "$file" synth "$len" "${synth[@]}" "${effects[@]}"
}

# silence FILE SECONDS
silence() { sox -q -n "${FMT[@]}" "$1" trim 0 "$2"; }

# mix OUT IN...: sums the pieces (sox scales them down; finish normalises).
mix() {
  local o=$1
  shift
  if [ $# -eq 1 ]; then cp "$1" "$o"; else sox -q -m "$@" "${FMT[@]}" "$o"; fi
}

# at FILE SECONDS: a copy of FILE that starts later, for mixing.
at() { sox -q "$1" "${FMT[@]}" "$1.at$2.wav" pad "$2" 0; echo "$1.at$2.wav"; }

# finish IN NAME [PEAK_DB]: normalise to the peak and write the game's file.
finish() {
  sox -q "$1" "${FMT[@]}" "$out/$2.wav.tmp.wav" gain -n "${3:--3}"
  mv "$out/$2.wav.tmp.wav" "$out/$2.wav"
}

# hz NOTE: frequency of a note name like C5, F#4, Bb3.
hz() {
  awk -v n="$1" 'BEGIN {
    split("C C# D D# E F F# G G# A A# B", names, " ");
    for (i = 1; i <= 12; i++) idx[names[i]] = i - 1;
    idx["Db"] = 1; idx["Eb"] = 3; idx["Gb"] = 6; idx["Ab"] = 8; idx["Bb"] = 10;
    name = substr(n, 1, length(n) - 1); oct = substr(n, length(n));
    midi = (oct + 1) * 12 + idx[name];
    printf "%.3f", 440 * 2 ^ ((midi - 69) / 12);
  }'
}

# --- the sounds -------------------------------------------------------------

s_click_a() { tone "$1/a.wav" 0.06 sine 1800-900 -- fade q 0.002 0.06 0.045; finish "$1/a.wav" click_a; }
s_click_b() { tone "$1/a.wav" 0.07 square 620 -- lowpass 2400 fade h 0.002 0.07 0.06; finish "$1/a.wav" click_b; }
s_click_c() { tone "$1/a.wav" 0.08 sine 380-1250 -- fade q 0.004 0.08 0.05; finish "$1/a.wav" click_c; }
s_click_d() {
  tone "$1/a.wav" 0.06 pinknoise -- bandpass 3200 900h fade h 0.001 0.06 0.055
  tone "$1/b.wav" 0.06 sine 2400-1600 -- fade h 0.001 0.06 0.05 vol 0.5
  mix "$1/c.wav" "$1/a.wav" "$1/b.wav"; finish "$1/c.wav" click_d
}
s_click_e() {
  tone "$1/a.wav" 0.035 triangle 1050 -- fade h 0.002 0.035 0.03
  tone "$1/b.wav" 0.05 triangle 1575 -- fade h 0.002 0.05 0.045
  sox -q "$1/a.wav" "$1/b.wav" "$1/c.wav"; finish "$1/c.wav" click_e
}
s_click_f() { tone "$1/a.wav" 0.12 pluck "$(hz A5)" -- fade h 0 0.12 0.06; finish "$1/a.wav" click_f; }

s_pop() {
  tone "$1/a.wav" 0.12 sine 300-1100 -- fade q 0.003 0.12 0.08
  tone "$1/b.wav" 0.02 whitenoise -- highpass 3000 fade h 0 0.02 0.018 vol 0.3
  mix "$1/c.wav" "$1/a.wav" "$1/b.wav"; finish "$1/c.wav" pop
}

s_sparkle() {
  local parts=() i=0 n
  for n in E6 G#6 B6 E7 G#7 B7; do
    tone "$1/n$i.wav" 0.28 sine "$(hz "$n")" -- fade h 0.003 0.28 0.26
    parts+=("$(at "$1/n$i.wav" "$(awk -v i=$i 'BEGIN{print i*0.055}')")")
    i=$((i + 1))
  done
  tone "$1/sh.wav" 0.6 sine 5200 -- tremolo 18 70 fade q 0.05 0.6 0.5 vol 0.25
  mix "$1/m.wav" "${parts[@]}" "$1/sh.wav"
  sox -q "$1/m.wav" "$1/e.wav" echo 0.8 0.7 60 0.3 trim 0 0.62 fade 0 0.62 0.15
  finish "$1/e.wav" sparkle
}

s_chime() {
  tone "$1/a.wav" 1.3 sine "$(hz E6)" -- fade l 0.002 1.3 1.29
  tone "$1/b.wav" 1.0 sine "$(hz B6)" -- fade l 0.002 1.0 0.99 vol 0.5
  tone "$1/c.wav" 0.6 sine "$(hz E7)" -- fade l 0.002 0.6 0.59 vol 0.3
  tone "$1/d.wav" 1.3 sine "$(hz G#6)" -- fade l 0.002 1.3 1.29
  mix "$1/m.wav" "$1/a.wav" "$1/b.wav" "$1/c.wav" "$(at "$1/d.wav" 0.15)"
  sox -q "$1/m.wav" "$1/e.wav" trim 0 1.4 fade 0 1.4 0.3; finish "$1/e.wav" chime
}

s_magic() {
  local parts=() i=0 n
  for n in C6 E6 G6 B6 D7 E7 G7; do
    tone "$1/n$i.wav" 0.4 pluck "$(hz "$n")" -- fade h 0 0.4 0.3
    parts+=("$(at "$1/n$i.wav" "$(awk -v i=$i 'BEGIN{print i*0.07}')")")
    i=$((i + 1))
  done
  tone "$1/sw.wav" 0.9 sine 900-3200 -- tremolo 24 60 fade q 0.2 0.9 0.5 vol 0.35
  mix "$1/m.wav" "${parts[@]}" "$1/sw.wav"
  sox -q "$1/m.wav" "$1/e.wav" reverb 40 50 60 trim 0 1.1 fade 0 1.1 0.3
  finish "$1/e.wav" magic
}

s_hit() {
  tone "$1/w.wav" 0.4 pinknoise -- highpass 700 lowpass 5000 fade q 0.12 0.4 0.26
  tone "$1/b.wav" 0.22 sine 500-1500 -- fade q 0.005 0.22 0.15
  tone "$1/t.wav" 0.25 sine "$(hz C7)" -- fade h 0.002 0.25 0.22 vol 0.6
  mix "$1/m.wav" "$1/w.wav" "$(at "$1/b.wav" 0.12)" "$(at "$1/t.wav" 0.15)"
  sox -q "$1/m.wav" "$1/e.wav" trim 0 0.42 fade 0 0.42 0.1; finish "$1/e.wav" hit
}

s_beep() {
  # Two short beeps and a pause, twelve times: it loops under a scan.
  tone "$1/b.wav" 0.09 sine 1760 -- fade q 0.006 0.09 0.02
  silence "$1/g.wav" 0.06
  silence "$1/p.wav" 0.26
  sox -q "$1/b.wav" "$1/g.wav" "$1/b.wav" "$1/p.wav" "$1/cell.wav"
  sox -q "$1/cell.wav" "$1/e.wav" repeat 11; finish "$1/e.wav" beep
}

s_scan_zap() {
  tone "$1/a.wav" 0.28 square 2200-300 -- lowpass 3500 fade q 0.003 0.28 0.12
  tone "$1/b.wav" 0.28 sine 2600-500 -- fade q 0.003 0.28 0.12
  mix "$1/m.wav" "$1/a.wav" "$1/b.wav"; finish "$1/m.wav" scan_zap
}

s_alarm() {
  tone "$1/h.wav" 0.25 triangle 880 -- fade q 0.01 0.25 0.02
  tone "$1/l.wav" 0.25 triangle 660 -- fade q 0.01 0.25 0.02
  sox -q "$1/h.wav" "$1/l.wav" "$1/hl.wav"
  sox -q "$1/hl.wav" "$1/e.wav" repeat 3 lowpass 3000; finish "$1/e.wav" alarm
}

s_conveyor() {
  # Whole cycles of every tone in 3 s, no fades: it loops without a click.
  tone "$1/h.wav" 3 sine 100 -- tremolo 8 40
  tone "$1/h2.wav" 3 sine 50 -- vol 0.7
  tone "$1/n.wav" 3 brownnoise -- lowpass 900 vol 0.35
  mix "$1/m.wav" "$1/h.wav" "$1/h2.wav" "$1/n.wav"; finish "$1/m.wav" conveyor
}

s_door() {
  tone "$1/a.wav" 0.8 whitenoise -- highpass 1800 lowpass 7000 fade q 0.03 0.8 0.6
  tone "$1/t.wav" 0.1 sine 160-70 -- fade h 0 0.1 0.09
  mix "$1/m.wav" "$1/a.wav" "$(at "$1/t.wav" 0.72)"; finish "$1/m.wav" door
}

s_train() {
  tone "$1/r.wav" 3 brownnoise -- lowpass 500 fade q 1.4 3 0.7
  local parts=() t
  tone "$1/k.wav" 0.07 sine 140-60 -- fade h 0 0.07 0.06
  for t in 0.4 0.55 1.0 1.16 1.65 1.83 2.35 2.56; do parts+=("$(at "$1/k.wav" "$t")"); done
  tone "$1/s.wav" 0.9 sine 2700-2500 -- fade q 0.2 0.9 0.5 vol 0.12
  mix "$1/m.wav" "$1/r.wav" "${parts[@]}" "$(at "$1/s.wav" 2.0)"
  sox -q "$1/m.wav" "$1/e.wav" trim 0 3 fade 0 3 0.3; finish "$1/e.wav" train
}

s_horn() {
  tone "$1/a.wav" 0.35 sawtooth "$(hz A4)" -- lowpass 1400 fade q 0.03 0.35 0.08
  tone "$1/b.wav" 0.35 sawtooth "$(hz C#5)" -- lowpass 1400 fade q 0.03 0.35 0.08
  mix "$1/t.wav" "$1/a.wav" "$1/b.wav"
  silence "$1/g.wav" 0.1
  tone "$1/a2.wav" 0.6 sawtooth "$(hz A4)" -- lowpass 1400 fade q 0.03 0.6 0.2
  tone "$1/b2.wav" 0.6 sawtooth "$(hz C#5)" -- lowpass 1400 fade q 0.03 0.6 0.2
  mix "$1/t2.wav" "$1/a2.wav" "$1/b2.wav"
  sox -q "$1/t.wav" "$1/g.wav" "$1/t2.wav" "$1/e.wav"; finish "$1/e.wav" horn
}

s_stamp() {
  tone "$1/a.wav" 0.18 sine 150-45 -- fade h 0 0.18 0.16
  tone "$1/b.wav" 0.03 pinknoise -- lowpass 2000 fade h 0 0.03 0.028 vol 0.6
  mix "$1/m.wav" "$1/a.wav" "$1/b.wav"; finish "$1/m.wav" stamp
}

s_fail() {
  # "Wah wah waah": a soft muted trombone falling a little, not a buzzer.
  local parts=() i=0 n len
  for n in G4:0.3 F#4:0.3 F4:0.75; do
    len=${n#*:}
    tone "$1/n$i.wav" "$len" sawtooth "$(hz "${n%%:*}")" -- lowpass 900 tremolo 6 25 fade q 0.06 "$len" 0.12
    parts+=("$1/n$i.wav")
    i=$((i + 1))
  done
  sox -q "${parts[@]}" "$1/e.wav"; finish "$1/e.wav" fail
}

s_cash() {
  tone "$1/k.wav" 0.06 pinknoise -- bandpass 1500 800h fade h 0 0.06 0.05
  tone "$1/a.wav" 0.8 sine "$(hz E7)" -- fade l 0.002 0.8 0.79
  tone "$1/b.wav" 0.8 sine "$(hz C7)" -- fade l 0.002 0.8 0.79
  mix "$1/m.wav" "$1/k.wav" "$(at "$1/b.wav" 0.08)" "$(at "$1/a.wav" 0.16)"; finish "$1/m.wav" cash
}

s_coin() {
  tone "$1/a.wav" 0.07 square "$(hz B5)" -- lowpass 4000 fade q 0.002 0.07 0.005
  tone "$1/b.wav" 0.35 square "$(hz E6)" -- lowpass 4000 fade h 0.002 0.35 0.3
  sox -q "$1/a.wav" "$1/b.wav" "$1/e.wav"; finish "$1/e.wav" coin
}

s_tick() { tone "$1/a.wav" 0.025 sine 3200 -- fade h 0.001 0.025 0.02; finish "$1/a.wav" tick; }

s_win() {
  local parts=() i=0 n len
  for n in C5:0.12 E5:0.12 G5:0.12 C6:0.24 G5:0.12; do
    len=${n#*:}
    tone "$1/n$i.wav" "$len" triangle "$(hz "${n%%:*}")" -- fade q 0.005 "$len" 0.03
    parts+=("$1/n$i.wav")
    i=$((i + 1))
  done
  tone "$1/c1.wav" 0.8 triangle "$(hz C6)" -- fade q 0.005 0.8 0.5
  tone "$1/c2.wav" 0.8 triangle "$(hz E6)" -- fade q 0.005 0.8 0.5
  tone "$1/c3.wav" 0.8 triangle "$(hz G5)" -- fade q 0.005 0.8 0.5
  mix "$1/ch.wav" "$1/c1.wav" "$1/c2.wav" "$1/c3.wav"
  sox -q "${parts[@]}" "$1/ch.wav" "$1/e.wav" reverb 20; finish "$1/e.wav" win
}

s_lose() {
  local parts=() i=0 n len
  for n in G4:0.3 E4:0.3 C4:0.6; do
    len=${n#*:}
    tone "$1/n$i.wav" "$len" sine "$(hz "${n%%:*}")" -- fade q 0.02 "$len" 0.2
    parts+=("$1/n$i.wav")
    i=$((i + 1))
  done
  sox -q "${parts[@]}" "$1/e.wav"; finish "$1/e.wav" lose
}

s_engine() {
  # 2 s of whole cycles: loops cleanly like the belt.
  tone "$1/a.wav" 2 sawtooth 60 -- lowpass 700 tremolo 12 50
  tone "$1/b.wav" 2 sine 120 -- vol 0.5
  tone "$1/n.wav" 2 brownnoise -- lowpass 600 vol 0.3
  mix "$1/m.wav" "$1/a.wav" "$1/b.wav" "$1/n.wav"; finish "$1/m.wav" engine
}

s_lever() {
  tone "$1/k.wav" 0.02 square 2600 -- lowpass 5000 fade h 0 0.02 0.018
  tone "$1/t.wav" 0.15 sine 180-70 -- fade h 0 0.15 0.13
  mix "$1/m.wav" "$1/k.wav" "$(at "$1/k.wav" 0.07)" "$(at "$1/k.wav" 0.14)" "$(at "$1/t.wav" 0.22)"
  finish "$1/m.wav" lever
}

s_switch() {
  tone "$1/a.wav" 0.03 square 1900 -- lowpass 4000 fade h 0 0.03 0.025
  tone "$1/b.wav" 0.04 square 1300 -- lowpass 4000 fade h 0 0.04 0.035
  mix "$1/m.wav" "$1/a.wav" "$(at "$1/b.wav" 0.07)"; finish "$1/m.wav" switch
}

# Festival's HTS voice over espeak-ng: as loud at the same peak, no clipping either,
# shorter lines, and far less hiss and buzz above 3 kHz (see docs/ARCHITECTURE.md).
say() { # DIR "WORDS": the spoken line in DIR/v.wav
  printf '%s\n' "$2" | text2wave -eval '(voice_cmu_us_slt_arctic_hts)' -o "$1/v.wav"
}

praise() { # DIR NAME "WORDS"
  say "$1" "$3"
  # Trim the leading and trailing silence, leave a breath either side.
  sox -q "$1/v.wav" "${FMT[@]}" "$1/t.wav" highpass 80 silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse pad 0.03 0.08
  finish "$1/t.wav" "$2"
}
s_praise_amazing() { praise "$1" praise_amazing "Amazing!"; }
s_praise_amazing_you_did_it() { praise "$1" praise_amazing_you_did_it "Amazing, you did it!"; }
s_praise_fantastic() { praise "$1" praise_fantastic "Fantastic!"; }
s_praise_great_job() { praise "$1" praise_great_job "Great job!"; }
s_praise_nice_work() { praise "$1" praise_nice_work "Nice work!"; }
s_praise_very_good() { praise "$1" praise_very_good "Very good!"; }
s_praise_outstanding() { praise "$1" praise_outstanding "Outstanding!"; }
s_praise_splendid() { praise "$1" praise_splendid "Splendid!"; }

# Hint cues: one short line per kind of step, said when the hand shows it.
s_cue_play() { praise "$1" cue_play "Let's play! Tap here!"; }
s_cue_station() { praise "$1" cue_station "Tap the shining station!"; }
s_cue_floor() { praise "$1" cue_floor "Choose a floor!"; }
s_cue_chairs() { praise "$1" cue_chairs "Now choose the chairs!"; }
s_cue_scanner() { praise "$1" cue_scanner "Tap the scanner!"; }
s_cue_scan_bag() { praise "$1" cue_scan_bag "Tap the button to scan the bag!"; }
s_cue_basket() { praise "$1" cue_basket "Drag it into the basket!"; }
s_cue_next() { praise "$1" cue_next "Tap the arrow!"; }
s_cue_destination() { praise "$1" cue_destination "Where to? Tap a place!"; }
s_cue_passport() { praise "$1" cue_passport "Tap the passport!"; }
s_cue_key() { praise "$1" cue_key "Tap the shining key!"; }
s_cue_money() { praise "$1" cue_money "Drag the money to its place!"; }
s_cue_retry() { praise "$1" cue_retry "Too much! Tap to try again."; }
s_cue_stamp() { praise "$1" cue_stamp "Find the right stamp!"; }
s_cue_coffee() { praise "$1" cue_coffee "Tap the coffee machine!"; }
s_cue_serve() { praise "$1" cue_serve "Give them what they want!"; }
s_cue_again() { praise "$1" cue_again "Let's try again!"; }
s_cue_route() { praise "$1" cue_route "Tap the map!"; }
s_cue_open() { praise "$1" cue_open "Tap the shining picture!"; }
s_cue_lever() { praise "$1" cue_lever "Push the lever!"; }
s_cue_switch() { praise "$1" cue_switch "Slide the switch across!"; }
s_cue_ignition() { praise "$1" cue_ignition "Switch the engine on!"; }
s_cue_drive() { praise "$1" cue_drive "Pull the handle to drive!"; }

# "Not this one": two soft falling notes, quiet, nothing like a buzzer.
s_hint_nudge() {
  tone "$1/a.wav" 0.14 sine "$(hz E5)" -- fade q 0.01 0.14 0.1
  tone "$1/b.wav" 0.22 sine "$(hz C5)" -- fade q 0.01 0.22 0.18
  sox -q "$1/a.wav" "$1/b.wav" "$1/e.wav" lowpass 2000; finish "$1/e.wav" hint_nudge -9
}

# Music: 8 bars in C major at about 120 beats a minute. Every note fills a
# whole number of eighth slots of exactly EIGHTH samples and fades to zero
# inside its slot, so the tracks line up and the loop joins without a click.
EIGHTH=5600
MELODY="C5:2 E5:2 G5:2 E5:2  D5:2 G5:2 B4:2 D5:2  C5:2 E5:2 A5:3 G5:1  F5:2 E5:2 D5:2 C5:2
        E5:1 F5:1 G5:2 G5:2 E5:2  D5:1 E5:1 F5:2 F5:2 D5:2  C5:2 A4:2 B4:2 D5:2  C5:4 G4:2 R:2"
# One chord a bar: bass root and fifth on the beats, a soft chord on the off-beats.
CHORDS="C3:G2:C4,E4,G4 G2:D3:B3,D4,G4 A2:E3:C4,E4,A4 F2:C3:C4,F4,A4
        C3:G2:C4,E4,G4 G2:D3:B3,D4,G4 F2:C3:C4,F4,A4 C3:G2:C4,E4,G4"

note() { # FILE NOTE SLOTS KIND VOLUME
  local n=$((EIGHTH * $3)) len
  len=$(awk -v n=$n 'BEGIN{printf "%.5f", n/22050}')
  if [ "$2" = R ]; then
    sox -q -n "${FMT[@]}" "$1" trim 0 "${n}s"
  else
    sox -q -n "${FMT[@]}" "$1" synth "${n}s" "$4" "$(hz "$2")" \
      fade q 0.004 "$len" "$(awk -v l="$len" 'BEGIN{print l*0.8}')" vol "$5"
  fi
}

s_music_loop() {
  local d=$1 mel=() bass=() pad=() i=0 n bar root fifth chord c cparts
  for n in $MELODY; do
    note "$d/m$i.wav" "${n%%:*}" "${n#*:}" triangle 0.9
    mel+=("$d/m$i.wav"); i=$((i + 1))
  done
  i=0
  for bar in $CHORDS; do
    IFS=: read -r root fifth chord <<<"$bar"
    note "$d/b${i}r.wav" "$root" 2 triangle 1.0
    note "$d/b${i}f.wav" "$fifth" 2 triangle 1.0
    bass+=("$d/b${i}r.wav" "$d/b${i}f.wav" "$d/b${i}r.wav" "$d/b${i}f.wav")
    cparts=()
    for c in ${chord//,/ }; do note "$d/c${i}$c.wav" "$c" 1 sine 0.5; cparts+=("$d/c${i}$c.wav"); done
    sox -q -m "${cparts[@]}" "$d/c${i}.wav"
    note "$d/rest.wav" R 1 sine 0
    pad+=("$d/rest.wav" "$d/c${i}.wav" "$d/rest.wav" "$d/c${i}.wav" "$d/rest.wav" "$d/c${i}.wav" "$d/rest.wav" "$d/c${i}.wav")
    i=$((i + 1))
  done
  sox -q "${mel[@]}" "$d/mel.wav" lowpass 3000
  sox -q "${bass[@]}" "$d/bass.wav" lowpass 1200
  sox -q "${pad[@]}" "$d/pad.wav" lowpass 2500
  sox -q -m -v 1.0 "$d/mel.wav" -v 0.7 "$d/bass.wav" -v 0.35 "$d/pad.wav" "${FMT[@]}" "$d/mix.wav"
  finish "$d/mix.wav" music_loop -12
}

SOUNDS=(click_a click_b click_c click_d click_e click_f pop sparkle chime magic hit beep scan_zap
  alarm conveyor door train horn stamp fail cash coin tick win lose engine lever switch
  praise_amazing praise_amazing_you_did_it praise_fantastic praise_great_job praise_nice_work
  praise_very_good praise_outstanding praise_splendid music_loop
  cue_play cue_station cue_floor cue_chairs cue_scanner cue_scan_bag cue_basket cue_next cue_destination
  cue_passport cue_key cue_money cue_retry cue_stamp cue_coffee cue_serve cue_again cue_route
  cue_open cue_lever cue_switch cue_ignition cue_drive hint_nudge)

# --- make what is missing ----------------------------------------------------

pids=()
names=()
for name in "${SOUNDS[@]}"; do
  if [ "$changed" -eq 1 ] || [ ! -s "$out/$name.wav" ]; then
    mkdir -p "$work/$name"
    "s_$name" "$work/$name" >"$work/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
  fi
done
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "gen_sounds: ${names[$i]} failed:" >&2
    cat "$work/${names[$i]}.log" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
[ "${#names[@]}" -eq 0 ] || echo "gen_sounds: made ${#names[@]} sound(s) in assets/audio"
echo "$hash" >"$stamp"
