#!/usr/bin/env bash
# Brotli and gzip copies beside each file of the page, for a server that sends a
# precompressed file when the browser accepts its encoding (see README.md).
#   usage: tools/web/precompress.sh FILE...
set -euo pipefail
for f in "$@"; do
  brotli -q 11 -f -o "$f.br" "$f"
  gzip -9 -n -c "$f" >"$f.gz.tmp"
  mv "$f.gz.tmp" "$f.gz"
done
