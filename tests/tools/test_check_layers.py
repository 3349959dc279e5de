#!/usr/bin/env python3
"""The layer check against a table of small source trees it must refuse or pass."""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import check_layers  # noqa: E402

# (what, files of a src/ tree, text one problem must hold; None: no problem)
INCLUDE_CASES = [
    ("downward include", {"shell/flow/A.cpp": '#include "platform/core/Log.hpp"\n'}, None),
    ("own module", {"stations/cafe/A.cpp": '#include "stations/cafe/B.hpp"\n'}, None),
    ("library header", {"platform/core/A.cpp": "#include <vector>\n"}, None),
    ("upward include", {"platform/core/A.cpp": '#include "platform/engine/Engine.hpp"\n'}, "higher layer platform/engine"),
    ("angle-bracket include", {"platform/core/A.cpp": "#include <stations/cafe/Timer.hpp>\n"}, "higher layer stations/cafe"),
    ("spaced directive", {"platform/core/A.cpp": '  #  include "game/GameRegistry.hpp"\n'}, "higher layer game"),
    ("sibling stations", {"stations/token/A.cpp": '#include "stations/cafe/Timer.hpp"\n'}, "sibling stations/cafe"),
    ("sibling shell folders", {"shell/pause/A.cpp": '#include "shell/camera/Pinch.hpp"\n'}, "sibling shell/camera"),
    ("promo config above panels", {"promo/config/A.cpp": '#include "promo/panels/Links.hpp"\n'}, "higher layer promo/panels"),
    ("folder root above its subfolder", {"shell/flow/A.cpp": '#include "shell/ShellRegistry.hpp"\n'}, "higher layer shell"),
    ("a new station is a module", {"stations/sixth/A.cpp": '#include "stations/token/T.hpp"\n'}, "sibling stations/token"),
    ("file in no layer", {"elsewhere/A.cpp": ""}, "in no layer"),
]

# (what, {source: (defined, undefined)}, text one problem must hold; None: no problem)
LINK_CASES = [
    ("downward call", {"shell/flow/A.cpp": (set(), {"f"}), "platform/core/B.cpp": ({"f"}, set())}, None),
    ("upward call", {"shell/flow/A.cpp": (set(), {"play"}), "stations/token/P.cpp": ({"play"}, set())},
     "uses play, defined in stations/token/P.cpp of the higher layer"),
    ("sibling call", {"stations/cafe/A.cpp": (set(), {"g"}), "stations/train/B.cpp": ({"g"}, set())},
     "of the sibling stations/train"),
    ("library symbol", {"stations/cafe/A.cpp": (set(), {"memcpy"})}, None),
]


def problems_of(files):
    with tempfile.TemporaryDirectory() as tmp:
        root = pathlib.Path(tmp)
        for rel, text in files.items():
            (root / rel).parent.mkdir(parents=True, exist_ok=True)
            (root / rel).write_text(text)
        return check_layers.include_problems(root)


class LayerCheck(unittest.TestCase):
    def check(self, what, problems, expected):
        with self.subTest(what):
            if expected is None:
                self.assertEqual(problems, [])
            else:
                self.assertTrue(any(expected in p for p in problems), f"{what}: {problems}")

    def test_includes(self):
        for what, files, expected in INCLUDE_CASES:
            self.check(what, problems_of(files), expected)

    def test_links(self):
        for what, objects, expected in LINK_CASES:
            self.check(what, check_layers.link_problems(objects), expected)

    @unittest.skipUnless(shutil.which("c++") and shutil.which("nm"), "needs a compiler and nm")
    def test_link_from_real_objects(self):
        # A declaration written in place: no include shows the upward call, the object file does.
        with tempfile.TemporaryDirectory() as tmp:
            base = pathlib.Path(tmp) / "CMakeFiles" / "game.dir" / "src"
            sources = {
                "shell/flow/Caller.cpp": "bool play_it(int);\nbool call() { return play_it(1); }\n",
                "stations/token/Player.cpp": "bool play_it(int n) { return n > 0; }\n",
            }
            for rel, text in sources.items():
                src = pathlib.Path(tmp) / rel
                src.parent.mkdir(parents=True, exist_ok=True)
                src.write_text(text)
                (base / rel).parent.mkdir(parents=True, exist_ok=True)
                subprocess.run(["c++", "-c", str(src), "-o", str(base / (rel + ".o"))], check=True)
            objects = check_layers.object_files(pathlib.Path(tmp))
            self.assertEqual(sorted(objects), sorted(sources))
            problems = check_layers.link_problems({s: check_layers.nm_symbols(o) for s, o in objects.items()})
            self.assertEqual(len(problems), 1, problems)
            self.assertIn("shell/flow/Caller.cpp: uses _Z7play_iti", problems[0])


if __name__ == "__main__":
    unittest.main()
