#!/usr/bin/env python3
"""Writes the sizes of the program and the asset package into the page, where its
loading bar weighs the two downloads by them (they are only known after the link).

usage: stamp_sizes.py INDEX_HTML FILE...   (replaces @SIZE:name@ with FILE's size in bytes)
"""
import pathlib
import sys


def main():
    page = pathlib.Path(sys.argv[1])
    text = page.read_text()
    for name in sys.argv[2:]:
        file = page.parent / name
        text = text.replace(f"@SIZE:{name}@", str(file.stat().st_size))
    if "@SIZE:" in text:
        print(f"stamp_sizes: {page} names a file not given", file=sys.stderr)
        return 1
    tmp = page.with_suffix(".html.tmp")
    tmp.write_text(text)
    tmp.replace(page)
    return 0


if __name__ == "__main__":
    sys.exit(main())
