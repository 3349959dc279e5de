#!/usr/bin/env python3
"""Lays out the web page's asset package: the asset folder (sounds as Ogg Vorbis only),
the emoji the game names (not the whole emoji set) and the text font, at the paths the
engine reads.

usage: pack_assets.py REPO_ROOT PACKAGE_DIR
"""
import pathlib
import re
import shutil
import sys

EMOJI_ID = re.compile(r"emoji/([0-9a-f]+(?:-[0-9a-f]+)*)")
FONT = pathlib.Path("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf")
TEXT_SUFFIXES = {".yaml", ".cpp", ".hpp", ".md"}


def used_emoji(root):
    ids = set()
    for folder in (root / "assets", root / "src"):
        for f in folder.rglob("*"):
            if f.suffix in TEXT_SUFFIXES:
                ids.update(EMOJI_ID.findall(f.read_text(errors="replace")))
    return sorted(ids)


def unshipped(folder, names):
    """Notes, build stamps, and the WAV sources of sounds that ship as Ogg Vorbis."""
    left_out = {n for n in names if n.endswith(".md") or n.startswith(".")}
    for n in names:
        if n.endswith(".wav") and n[:-4] + ".ogg" in names:
            left_out.add(n)
    return left_out


def main():
    root, package = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    if package.exists():
        shutil.rmtree(package)
    shutil.copytree(root / "assets", package / "assets", ignore=unshipped)

    emoji_src = root / "tools" / "npm" / "node_modules" / "@twemoji" / "svg"
    emoji_dst = package / "npm" / "@twemoji" / "svg"
    emoji_dst.mkdir(parents=True)
    missing = []
    for code in used_emoji(root):
        src = emoji_src / f"{code}.svg"
        if src.exists():
            shutil.copy2(src, emoji_dst)
        else:
            missing.append(code)
    if missing:
        print("pack_assets: no emoji picture for " + ", ".join(missing), file=sys.stderr)
        return 1

    if not FONT.exists():
        print(f"pack_assets: {FONT} is missing (fonts-comic-neue)", file=sys.stderr)
        return 1
    font_dst = package / FONT.relative_to("/")
    font_dst.parent.mkdir(parents=True)
    shutil.copy2(FONT, font_dst)
    return 0


if __name__ == "__main__":
    sys.exit(main())
