#!/usr/bin/env python3
# Rejects SVG features the game's rasteriser ignores or mis-draws, so a picture
# looks the same in the game as in an editor. Prints "file:line: problem".
"""Usage: check_svg.py PATH...   (files or folders, searched recursively for *.svg)"""

import os
import re
import sys
import xml.parsers.expat

FORBIDDEN_ELEMENTS = {
    "use": "<use> (copy the shapes instead)",
    "clipPath": "<clipPath>",
    "mask": "<mask>",
    "filter": "<filter>",
    "style": "<style> block (write presentation attributes)",
    "text": "<text> (the engine draws text)",
    "tspan": "<tspan> (the engine draws text)",
    "textPath": "<textPath> (the engine draws text)",
    "foreignObject": "<foreignObject>",
    "image": "<image> (embed shapes, not pictures)",
    "script": "<script>",
}
FORBIDDEN_ATTRIBUTES = {"clip-path", "mask", "filter"}
COLOUR_ATTRIBUTES = {"fill", "stroke", "stop-color", "color", "flood-color", "lighting-color"}
HEX_COLOUR = re.compile(r"^#(?:[0-9a-fA-F]{3}|[0-9a-fA-F]{6})$")
LOCAL_URL = re.compile(r"^url\(\s*#([^)\s]+)\s*\)$")
NUMBER = re.compile(r"^\s*([0-9]*\.?[0-9]+)\s*(px)?\s*$")


def local_name(name):
    return name.rsplit(" ", 1)[-1].split(":")[-1]


def style_declarations(style):
    for part in style.split(";"):
        if ":" in part:
            key, value = part.split(":", 1)
            yield key.strip(), value.strip()


class Checker:
    def __init__(self, path):
        self.path = path
        self.problems = []
        self.ids = set()
        self.url_refs = []  # (line, id) checked once the whole file is read
        self.depth = 0

    def report(self, line, what):
        self.problems.append((line, f"{self.path}:{line}: {what}"))

    def check_colour(self, line, attr, value):
        if value == "none" or HEX_COLOUR.match(value):
            return
        url = LOCAL_URL.match(value)
        if url and attr in ("fill", "stroke"):
            self.url_refs.append((line, url.group(1)))
            return
        self.report(line, f'{attr}="{value}": write #RRGGBB, #RGB or none')

    def check_root(self, line, attrs):
        view_box = attrs.get("viewBox")
        width, height = attrs.get("width"), attrs.get("height")
        if view_box is None:
            self.report(line, "<svg> without viewBox")
        if width is None or height is None:
            self.report(line, "<svg> without width and height")
        if view_box is None or width is None or height is None:
            return
        parts = view_box.replace(",", " ").split()
        w, h = NUMBER.match(width), NUMBER.match(height)
        if len(parts) != 4 or not w or not h:
            self.report(line, f'unreadable size: viewBox="{view_box}" width="{width}" height="{height}"')
            return
        if abs(float(parts[2]) - float(w.group(1))) > 0.01 or abs(float(parts[3]) - float(h.group(1))) > 0.01:
            self.report(line, f'width/height "{width}x{height}" differ from the viewBox size "{parts[2]}x{parts[3]}"')

    def start(self, parser, name, attrs):
        line = parser.CurrentLineNumber
        tag = local_name(name)
        if self.depth == 0:
            if tag != "svg":
                self.report(line, f"root element is <{tag}>, not <svg>")
            else:
                self.check_root(line, attrs)
        self.depth += 1
        if tag in FORBIDDEN_ELEMENTS:
            self.report(line, FORBIDDEN_ELEMENTS[tag])
        for raw_key, value in attrs.items():
            key = local_name(raw_key)
            if key == "id":
                self.ids.add(value)
            elif key == "href" and not value.startswith("#"):
                self.report(line, f'external reference {key}="{value[:60]}"')
            elif key in FORBIDDEN_ATTRIBUTES:
                self.report(line, f'{key}="{value}" attribute')
            elif key in COLOUR_ATTRIBUTES:
                self.check_colour(line, key, value.strip())
            elif key == "style":
                for style_key, style_value in style_declarations(value):
                    if style_key in FORBIDDEN_ATTRIBUTES:
                        self.report(line, f"style {style_key}: {style_value}")
                    elif style_key in COLOUR_ATTRIBUTES:
                        self.check_colour(line, style_key, style_value)
                    if "url(" in style_value and not LOCAL_URL.match(style_value):
                        self.report(line, f"external reference in style: {style_value[:60]}")

    def end(self, _name):
        self.depth -= 1

    def run(self):
        parser = xml.parsers.expat.ParserCreate(namespace_separator=" ")
        parser.StartElementHandler = lambda name, attrs: self.start(parser, name, attrs)
        parser.EndElementHandler = self.end
        # Entities could smuggle in outside files; a picture needs none.
        parser.SetParamEntityParsing(xml.parsers.expat.XML_PARAM_ENTITY_PARSING_NEVER)
        parser.EntityDeclHandler = lambda *a: self.report(parser.CurrentLineNumber, "entity declaration")
        try:
            with open(self.path, "rb") as f:
                parser.ParseFile(f)
        except xml.parsers.expat.ExpatError as e:
            self.report(e.lineno, f"not well-formed XML: {xml.parsers.expat.ErrorString(e.code)}")
        except OSError as e:
            self.report(0, f"cannot read: {e.strerror}")
        for line, ref in self.url_refs:
            if ref not in self.ids:
                self.report(line, f"url(#{ref}) names no element of this file")
        return [text for _, text in sorted(self.problems, key=lambda p: p[0])]


def svg_files(paths):
    for path in paths:
        if os.path.isdir(path):
            for root, dirs, files in os.walk(path):
                dirs.sort()
                for name in sorted(files):
                    if name.endswith(".svg"):
                        yield os.path.join(root, name)
        else:
            yield path


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    problems = []
    count = 0
    for path in svg_files(argv[1:]):
        count += 1
        problems.extend(Checker(path).run())
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_svg: {len(problems)} problem(s) in {count} file(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
