#!/usr/bin/env python3
"""Fails when the code looks up an object by a name its scene files do not hold.

The game finds many objects by name at the moment of use; a renamed object would
stall its station with one warning. This scan collects the names each source file
looks up (string literals in lookup calls, "Prefix" + std::to_string(...) in them, and
lists of literals that a lookup walks through) and resolves them against the scene
files that code runs in, with their includes.

  check_scene_names.py [--assets DIR]   the check
  check_scene_names.py --self-test      renames objects in a copy and expects each caught
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"

# Which scene files each part of the code runs in; a name must resolve in one of them.
SCOPES = [
    ("stations/security/", ["3_security.yaml"]),
    ("stations/token/", ["4_token.yaml"]),
    ("stations/ticket/", ["5_ticket.yaml"]),
    ("stations/cafe/", ["6_cafe.yaml"]),
    ("stations/train/", ["7_train.yaml"]),
    ("shell/flow/MainScript", ["1_menu.yaml"]),
    ("shell/flow/SelectionScript", ["2_selection.yaml"]),
    ("shell/autoplay/MapPlay", ["1_menu.yaml", "2_selection.yaml"]),
    ("shell/pause/", ["pause_menu.yaml"]),
    ("helpers/morvek", ["feedback.yaml"]),
    # The stamp branches are the only lookups of the shared drag.
    ("helpers/Drag", ["5_ticket.yaml"]),
]

# Calls that take an object's name: the scene's own and the players' helpers.
LOOKUP = r"(?<!\w)(?:find|try_find|find_any|find_child|need_child|tap_object|point_of|hit|shown|active|sprite|play_sound|play_burst)"
LITERAL_CALL = re.compile(LOOKUP + r'\(\s*(?:[A-Za-z_][\w:.()]*\s*,\s*)?"([^"\\]+)"\s*([+)])')
PREFIX_CALL = re.compile(LOOKUP + r'\(\s*(?:[A-Za-z_][\w:.()]*\s*,\s*)?"([^"\\]+)"\s*\+\s*std::to_string')
LOOP_LIST = re.compile(r"for\s*\(\s*const\s+char\s*\*\s*(\w+)\s*:\s*\{([^}]*)\}\s*\)")
ARRAY = re.compile(r"\b(k\w+)(?:\[\])?\s*=?\s*\{([^}]*)\}")
STRING = re.compile(r'"([^"\\]*)"')
# Made while the scene runs, not written in its file.
RUNTIME_PREFIXES = {"UiKeyboard": ["Key "]}

NAME = re.compile(r'^\s*-?\s*name:\s*(?:"([^"]*)"|(.+?))\s*$')
TAG = re.compile(r'^\s*tag:\s*(?:"([^"]*)"|(.+?))\s*$')
FOR_RANGE = re.compile(r"for\s*\(\s*(?:int|size_t)\s+(\w+)\s*=\s*(\d+)\s*;\s*\1\s*(<=?)\s*(\w+)\s*;")
CONSTANT = re.compile(r"constexpr\s+(?:int|int32_t|size_t)\s+(k\w+)\s*=\s*(\d+)\s*;")
INCLUDE = re.compile(r"^include:\s*\[([^\]]*)\]")


def scene_names(assets, file, seen=None):
    """Object names and tags in a scene file and the files it includes; its component types;
    and the names of objects kept across scene loads."""
    seen = seen if seen is not None else set()
    if file in seen:
        return set(), set(), set()
    seen.add(file)
    names, types, kept = set(), set(), set()
    path = assets / "scenes" / file
    if not path.exists():
        return names, types, kept
    last = None
    for line in path.read_text().splitlines():
        m = NAME.match(line) or TAG.match(line)
        if m:
            names.add(m.group(1) if m.group(1) is not None else m.group(2))
            if NAME.match(line):
                last = names and (m.group(1) if m.group(1) is not None else m.group(2))
        t = re.match(r"^\s*-\s*([A-Z]\w*|dont):", line)
        if t:
            types.add(t.group(1))
            if t.group(1) == "dont" and last:
                kept.add(last)
        inc = INCLUDE.match(line)
        if inc:
            for other in (x.strip().strip("\"'") for x in inc.group(1).split(",")):
                if other:
                    n, ty, k = scene_names(assets, other, seen)
                    names |= n
                    types |= ty
                    kept |= k
    return names, types, kept


def kept_everywhere(assets):
    """Objects marked to outlive their scene (the music): every later scene holds them."""
    kept = set()
    for f in sorted((assets / "scenes").glob("*.yaml")):
        kept |= scene_names(assets, f.name)[2]
    return kept


def lookups(text):
    """(name, numbers, line) for every name the text looks up; numbers: None for a plain
    name, else the numbers a "Prefix" + std::to_string(...) lookup goes through (empty
    when they cannot be read)."""
    found = []
    lines = text.splitlines()
    constants = {m.group(1): int(m.group(2)) for m in CONSTANT.finditer(text)}
    arrays = {m.group(1): m for m in ARRAY.finditer(text)}
    used_arrays = set()
    for number, line in enumerate(lines, 1):
        for m in LITERAL_CALL.finditer(line):
            if m.group(2) == "+":
                continue
            found.append((m.group(1), None, number))
        for m in PREFIX_CALL.finditer(line):
            numbers = []
            for back in lines[max(0, number - 4):number]:
                r = FOR_RANGE.search(back)
                if r:
                    end = int(r.group(4)) if r.group(4).isdigit() else constants.get(r.group(4))
                    if end is not None:
                        numbers = list(range(int(r.group(2)), end + (1 if r.group(3) == "<=" else 0)))
            found.append((m.group(1), numbers, number))
        for m in LOOP_LIST.finditer(line):
            var, items = m.group(1), m.group(2)
            # Only a list that a lookup walks through (this line or the next two).
            near = " ".join(lines[number - 1:number + 2])
            if re.search(LOOKUP + r"\(\s*(?:[\w:.()]+\s*,\s*)?" + var + r"\s*\)", near):
                found += [(s, None, number) for s in STRING.findall(items)]
        # A table of names read just before a lookup by a name that is not a literal.
        if re.search(LOOKUP + r"\(\s*(?:[\w:.()]+\s*,\s*)?[A-Za-z_]", line):
            for back in lines[max(0, number - 4):number]:
                if ARRAY.search(back):
                    continue  # where a table is written, not read
                for var in arrays:
                    if re.search(r"\b" + var + r"\b", back):
                        used_arrays.add(var)
    # A table a small function hands out, where that function names what a lookup finds.
    for f in set(re.findall(LOOKUP + r"\(\s*(?:[\w:.()]+\s*,\s*)?(?:\w+::)*(\w+)\(", text)):
        d = re.search(r"\b" + f + r"\([^)]*\)\s*(?:const\s*)?\{", text)
        if d:
            body = text[d.end():d.end() + 600]
            used_arrays |= {var for var in arrays if re.search(r"\b" + var + r"\b", body)}
    for var in used_arrays:
        m = arrays[var]
        number = text[: m.start()].count("\n") + 1
        found += [(s, None, number) for s in STRING.findall(m.group(2))]
    return found


def scope_of(rel):
    for prefix, scenes in SCOPES:
        if rel.startswith(prefix):
            return scenes
    return None


def check(assets):
    problems = []
    kept = kept_everywhere(assets)
    for file in sorted(SRC.rglob("*.cpp")):
        rel = file.relative_to(SRC).as_posix()
        scenes = scope_of(rel)
        if not scenes:
            continue
        names, types = set(kept), set()
        for s in scenes + ["end_card.yaml"]:  # the end card is made by the stations at their end
            n, t, _ = scene_names(assets, s)
            names |= n
            types |= t
        runtime = [p for t, prefixes in RUNTIME_PREFIXES.items() if t in types for p in prefixes]
        for name, numbers, number in lookups(file.read_text(errors="replace")):
            if any(name.startswith(p) for p in runtime):
                continue
            if numbers is None:
                missing = [name] if name not in names else []
            elif numbers:
                missing = [name + str(i) for i in numbers if name + str(i) not in names]
            else:
                # Unknown range: the numbered objects run from 0 or 1 without a gap.
                have = sorted(int(n[len(name):]) for n in names if re.fullmatch(re.escape(name) + r"\d+", n))
                start = have[0] if have else 1
                missing = [] if have and start <= 1 and have == list(range(start, start + len(have))) else [name + "N"]
            for m in missing:
                problems.append(f'{rel}:{number}: looks up "{m}", which {" or ".join(scenes)} does not hold')
    return problems


# Objects the code looks up, renamed one at a time in a copy: each must be reported.
SELF_TEST_RENAMES = [
    ("3_security.yaml", "scan_btn"),
    ("3_security.yaml", "Item2"),
    ("5_ticket.yaml", "Shadow3"),
    ("5_ticket.yaml", "RubberStamp"),
    ("6_cafe.yaml", "Chrac4"),
    ("7_train.yaml", "StripEnd2"),
    ("4_token.yaml", "turkey"),
    ("2_selection.yaml", "floor"),
    ("feedback.yaml", "Hit_03"),
    ("feedback.yaml", "click-7"),
]


def self_test():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        for scene, name in SELF_TEST_RENAMES:
            copy = pathlib.Path(tmp) / "assets"
            if copy.exists():
                shutil.rmtree(copy)
            shutil.copytree(ROOT / "assets" / "scenes", copy / "scenes")
            path = copy / "scenes" / scene
            text = path.read_text()
            renamed = re.sub(r'(name:\s*"?)' + re.escape(name) + r'("?\s*$)', r"\g<1>" + name + r"_renamed\2", text,
                             flags=re.M)
            if renamed == text:
                failures.append(f"self-test: no object {name} in {scene}")
                continue
            path.write_text(renamed)
            problems = check(copy)
            if not any(f'"{name}"' in p or f'"{name.rstrip("0123456789")}N"' in p for p in problems):
                failures.append(f"self-test: renaming {name} in {scene} went unreported")
    if not check(ROOT / "assets") == []:
        failures.append("self-test: the shipped scenes do not pass")
    for f in failures:
        print(f)
    print(f"check_scene_names: self-test {'failed' if failures else 'passed'} ({len(SELF_TEST_RENAMES)} renames)")
    return 1 if failures else 0


def main(argv):
    if "--self-test" in argv:
        return self_test()
    assets = ROOT / "assets"
    if "--assets" in argv:
        assets = pathlib.Path(argv[argv.index("--assets") + 1])
    problems = check(assets)
    for p in problems:
        print(p)
    if problems:
        print(f"check_scene_names: {len(problems)} name(s) the scenes do not hold")
        return 1
    print("check_scene_names: every looked-up name resolves")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
