#!/usr/bin/env bash
# The browser test of a web build (make web-test): playwright-core from npm, Debian's
# chromium headless.   usage: tests/web/run.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(realpath "${1:-$here/../../build-web}")"
stamp="$here/node_modules/.installed"
if [ ! -f "$stamp" ] || [ "$here/package-lock.json" -nt "$stamp" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  touch "$stamp"
fi
BUILD_DIR="$build" node --test --test-reporter=spec "$here/browser_test.mjs"
