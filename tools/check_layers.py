#!/usr/bin/env python3
"""Fails when a file includes a layer above its own.

The layers, lowest first; a module may include its own layer and those below it.
Modules on one line are peers and include each other only through lower layers.
"""
import pathlib
import re
import sys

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
    ["shell/game_state"],
    ["helpers"],
    ["shell"],
    ["promo"],
    ["stations"],
    ["game"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def layer_of(path):
    """The layer index of a path below src/, or None for files outside every layer."""
    for index, modules in enumerate(LAYERS):
        for module in modules:
            if path == module or path.startswith(module + "/"):
                return index, module
    return None


def main():
    root = pathlib.Path(__file__).resolve().parent.parent / "src"
    problems = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".hpp", ".cpp", ".h"):
            continue
        rel = file.relative_to(root).as_posix()
        if "/" not in rel:
            continue  # the program's entry (main.cpp) sits above everything
        mine = layer_of(rel)
        if mine is None:
            problems.append(f"{rel}: in no layer; add its folder to LAYERS in tools/check_layers.py")
            continue
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = layer_of(m.group(1))
            if target is None:
                continue  # a header of the test tree or a library
            if target[0] > mine[0]:
                problems.append(f"{rel}:{number}: {mine[1]} includes {m.group(1)}, from the higher layer {target[1]}")
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} upward include(s)")
        return 1
    print("check_layers: no upward include")
    return 0


if __name__ == "__main__":
    sys.exit(main())
