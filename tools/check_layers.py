#!/usr/bin/env python3
"""Fails when a file reaches a layer above its own, or a sibling of its own.

The layers, lowest first; a module may use its own module and every lower layer.
Modules on one line are siblings: neither may use the other, they meet only through
lower layers. Two checks:
  includes  every #include "..." or <...> that names a file of src/
  links     with --build DIR: each object file of the game and engine libraries against
            the files that define the symbols it leaves undefined (nm), so a call that
            no header shows (a declaration written in place) is seen too
"""
import argparse
import pathlib
import re
import subprocess
import sys

# "stations/*": every folder below stations/ is a module of its own, all siblings.
# A module "x/." is the files directly in x/, not its subfolders.
LAYERS = [
    # the engine, ground floor up
    ["platform/core"],
    ["platform/time"],
    ["platform/io"],
    ["platform/yaml"],
    ["platform/store"],
    ["platform/engine"],
    ["platform/scene"],
    ["platform/audio"],
    ["platform/render"],
    ["platform/physics"],
    ["platform/input"],
    ["platform/tween"],
    ["platform/anim"],
    ["platform/ui"],
    ["platform/hint"],
    ["platform/net"],
    ["platform/ads"],
    ["platform/app"],
    # the game
    ["shell/game_state", "shell/settings"],
    ["helpers"],
    ["shell/gate"],
    ["shell/flow"],
    ["shell/autoplay", "shell/camera", "shell/pause", "shell/settings", "shell/small"],
    ["shell/."],
    ["promo/config"],
    ["promo/."],
    ["promo/panels"],
    ["stations/*"],
    ["game/."],
    ["game/autoplay"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
SOURCE_SUFFIXES = (".hpp", ".cpp", ".h")
STRONG = set("TDBR")  # nm: defined in text, data, bss, read-only data (not weak)


def module_of(path, layers=LAYERS):
    """(level, module) of a path below src/, or None for a path in no layer."""
    best = None
    for level, modules in enumerate(layers):
        for pattern in modules:
            if pattern.endswith("/*"):
                base = pattern[:-1]
                if not path.startswith(base) or "/" not in path[len(base):]:
                    continue
                module = base + path[len(base):].split("/", 1)[0]
            elif pattern.endswith("/."):
                module = pattern[:-2]
                if path.rsplit("/", 1)[0] != module and path != module:
                    continue
            elif path == pattern or path.startswith(pattern + "/"):
                module = pattern
            else:
                continue
            if best is None or len(module) > len(best[1]):
                best = (level, module)
    return best


def refused(mine, target):
    """Why `mine` may not use `target` (both from module_of), or None."""
    if target is None or mine is None or target[1] == mine[1]:
        return None
    if target[0] > mine[0]:
        return "the higher layer"
    if target[0] == mine[0]:
        return "the sibling"
    return None


def include_problems(root, layers=LAYERS):
    problems = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in SOURCE_SUFFIXES:
            continue
        rel = file.relative_to(root).as_posix()
        if "/" not in rel:
            continue  # the program's entries (main.cpp) sit above everything
        mine = module_of(rel, layers)
        if mine is None:
            problems.append(f"{rel}: in no layer; add its folder to LAYERS in tools/check_layers.py")
            continue
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = module_of(m.group(1), layers)
            why = refused(mine, target)
            if why:
                problems.append(f"{rel}:{number}: {mine[1]} includes {m.group(1)}, from {why} {target[1]}")
    return problems


def nm_symbols(obj):
    """(defined strong symbols, undefined symbols) of one object file."""
    out = subprocess.run(["nm", "-P", str(obj)], check=True, capture_output=True, text=True).stdout
    defined, undefined = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) < 2:
            continue
        name, kind = parts[0], parts[1]
        if kind == "U":
            undefined.add(name)
        elif kind in STRONG:
            defined.add(name)
    return defined, undefined


def link_problems(objects, layers=LAYERS):
    """objects: {source path below src/: (defined, undefined)}."""
    owner = {}
    for source, (defined, _) in objects.items():
        for symbol in defined:
            owner.setdefault(symbol, source)
    problems = []
    for source, (_, undefined) in sorted(objects.items()):
        mine = module_of(source, layers)
        for symbol in sorted(undefined):
            where = owner.get(symbol)
            if where is None:
                continue  # a library's
            target = module_of(where, layers)
            why = refused(mine, target)
            if why:
                problems.append(f"{source}: uses {symbol}, defined in {where} of {why} {target[1]}")
    return problems


def object_files(build, libraries=("platform", "game")):
    """{source path below src/: object file} of the libraries' objects in a CMake build."""
    found = {}
    for lib in libraries:
        base = build / "CMakeFiles" / f"{lib}.dir"
        for obj in base.rglob("*.o"):
            rel = obj.relative_to(base).as_posix()
            if rel.startswith("src/"):
                found[rel[len("src/"):-len(".o")]] = obj
    return found


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--src", type=pathlib.Path, default=pathlib.Path(__file__).resolve().parent.parent / "src")
    parser.add_argument("--build", type=pathlib.Path, help="a CMake build folder: check its object files too")
    args = parser.parse_args(argv)
    problems = include_problems(args.src)
    checked = "includes"
    if args.build:
        objects = object_files(args.build)
        if not objects:
            problems.append(f"{args.build}: no object files of the libraries")
        problems += link_problems({src: nm_symbols(obj) for src, obj in objects.items()})
        checked = f"includes and links ({len(objects)} object files)"
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} use(s) of a higher layer or a sibling")
        return 1
    print(f"check_layers: {checked} run downward only")
    return 0


if __name__ == "__main__":
    sys.exit(main())
