#!/usr/bin/env bash
# Encodes every WAV file in assets/audio to Ogg Vorbis beside it (what the game loads
# and ships; the WAV files stay as the source). A file is encoded again when its WAV
# is newer or this script changed; an .ogg whose WAV is gone is removed.
#   usage: tools/encode_sounds.sh [AUDIO_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${1:-$root/assets/audio}"
stamp="$dir/.encoded"
# Vorbis quality 4: speech and music stay clean at the clips' 22 kHz mono.
QUALITY=4

hash="$(sha256sum "${BASH_SOURCE[0]}" | cut -d' ' -f1)"
all=0
[ -f "$stamp" ] && [ "$(cat "$stamp")" = "$hash" ] || all=1

shopt -s nullglob
made=0
for wav in "$dir"/*.wav; do
  ogg="${wav%.wav}.ogg"
  if [ "$all" -eq 1 ] || [ ! -s "$ogg" ] || [ "$wav" -nt "$ogg" ]; then
    # Builds in several folders may encode at once; each writes its own temporary.
    sox -q "$wav" -t ogg -C "$QUALITY" "$ogg.$$.tmp"
    mv "$ogg.$$.tmp" "$ogg"
    made=$((made + 1))
  fi
done
for ogg in "$dir"/*.ogg; do
  [ -f "${ogg%.ogg}.wav" ] || rm -f "$ogg"
done
[ "$made" -eq 0 ] || echo "encode_sounds: encoded $made sound(s) in $(basename "$dir")"
echo "$hash" >"$stamp"
