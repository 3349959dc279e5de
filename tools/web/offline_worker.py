#!/usr/bin/env python3
"""Writes the page's service worker: the worker's code with the list of files to keep
offline and a cache name made from their contents, so that each build has its own
cache and a browser installs a new build as soon as any of its files changed.

usage: offline_worker.py TEMPLATE OUT_DIR FILE...   (FILE: names inside OUT_DIR)
"""
import hashlib
import json
import pathlib
import sys


def main():
    template, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    files = sys.argv[3:]
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0")
        digest.update((out / name).read_bytes())
    code = template.read_text()
    for key, value in (("@VERSION@", digest.hexdigest()[:16]), ("@FILES@", json.dumps(files))):
        if key not in code:
            print(f"offline_worker: {template} has no {key}", file=sys.stderr)
            return 1
        code = code.replace(key, value)
    tmp = out / "sw.js.tmp"
    tmp.write_text(code)
    tmp.replace(out / "sw.js")
    return 0


if __name__ == "__main__":
    sys.exit(main())
