#!/usr/bin/env python3
"""A small local server for the promotion panels: a promotion document, a rating
document and icon pictures of our own, and paths that misbehave on purpose.

    tools/promo_server.py [--port N]     prints "serving on PORT" once it listens

Good paths: /promo.plist, /rating.plist, /icons/N.png (N = 1..7), /icon.jpg.
Misbehaving paths: /refuse (closes without an answer), /404, /500, /hang (never
answers), /trickle (one byte a second), /huge (an oversized body), /html (a web page),
/redirect-file (to a file: address), /redirect-loop (to itself), /missing-key (no
"Game4Url"), /broken.plist (does not parse), /icons/svg.png (an SVG), /icons/big.png
(2000 x 2000), /icons/noise.png (bytes that are no picture), /icons/cut.png (a PNG
cut short after its header), /icons/bombN.png (a decompression bomb: a 1024 x 1024
header over data that inflates to 64 MB), /rotating.plist (new icon addresses on
every request, /icons/rK.png, each a different 360 x 360 picture that does not
compress), /control.plist (values with control characters written as references:
a line break, a terminal's colour code), /capital.plist (icon addresses whose scheme
is written "HTTP://"), /long-value.plist (one value of 128 KB, within the document cap).
"""
import argparse
import functools
import itertools
import random
import http.server
import plistlib
import socketserver
import struct
import sys
import time
import zlib

COLOURS = [(0xE8, 0x5D, 0x4A), (0x3E, 0x8E, 0xDE), (0x5C, 0xB8, 0x5C), (0xF2, 0xB1, 0x34),
           (0x9B, 0x59, 0xB6), (0x1A, 0xB2, 0xA8), (0xF0, 0x7A, 0xB4)]


def png(width, height, pixel):
    """A PNG of width x height with pixel(x, y) -> (r, g, b, a)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


@functools.lru_cache(maxsize=None)
def icon(n, side=192):
    """A round tile in game n's colour with a white train window band: flat, thick outline."""
    r, g, b = COLOURS[(n - 1) % len(COLOURS)]
    c = (side - 1) / 2

    def pixel(x, y):
        d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
        if d > c:
            return (0, 0, 0, 0)
        if d > c - side // 18:
            return (0x3B, 0x33, 0x55, 255)
        if side * 0.35 < y < side * 0.55 and side * 0.2 < x < side * 0.8:
            return (255, 255, 255, 255)
        if side * 0.68 < y < side * 0.76 and (abs(x - side * 0.35) < side // 16 or abs(x - side * 0.65) < side // 16):
            return (0x3B, 0x33, 0x55, 255)
        return (r, g, b, 255)

    return png(side, side, pixel)


@functools.lru_cache(maxsize=None)
def big_png(side=2000):
    """A plain picture over the size limit, made without a per-pixel loop."""
    row = b"\x00" + b"\x10\x20\x30\xff" * side
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(row * side, 6)) +
            chunk(b"IEND", b""))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


@functools.lru_cache(maxsize=None)
def bomb_png(side=1024, inflated=64 * 1024 * 1024):
    """A small file whose image data inflates far beyond what its size needs."""
    squeeze = zlib.compressobj(9)
    zeros = bytes(1024 * 1024)
    data = b"".join(squeeze.compress(zeros) for _ in range(inflated // len(zeros))) + squeeze.flush()
    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


def noise_png(seed, side=360):
    """A picture of random pixels: it does not compress, so each weighs about side * side * 4."""
    rows = random.Random(seed).randbytes(side * side * 4)
    raw = b"".join(b"\x00" + rows[y * side * 4:(y + 1) * side * 4] for y in range(side))
    header = struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b"")


ROTATION = itertools.count(1)


def plist(values):
    """A property list written by hand, so a value can hold what plistlib refuses."""
    items = "".join(f"<key>{k}</key><string>{v}</string>" for k, v in values.items())
    return f'<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>{items}</dict></plist>'.encode()


def promo_values(base):
    values = {"CanshowCustomPopup": "YES"}
    for n in range(1, 8):
        values[f"Game{n}Url"] = f"https://games.example/app?id=game{n}&amp;ref=metro"
        values[f"Image{n}Url"] = f"{base}/icons/{n}.png"
    return values


def promo_document(base, drop=None):
    values = {"CanshowCustomPopup": "YES"}
    for n in range(1, 8):
        values[f"Game{n}Url"] = f"https://games.example/app?id=game{n}&ref=metro"
        values[f"Image{n}Url"] = f"{base}/icons/{n}.png"
    if drop:
        values.pop(drop)
    return plistlib.dumps(values)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True  # headers and body leave at once, no 40 ms stall

    def log_message(self, fmt, *args):
        pass

    def send(self, status, body, kind="application/xml", headers=()):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        for k, v in headers:
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        base = f"http://{self.headers.get('Host', '127.0.0.1')}"
        path = self.path.split("?")[0]
        if path == "/promo.plist":
            return self.send(200, promo_document(base))
        if path == "/missing-key":
            return self.send(200, promo_document(base, drop="Game4Url"))
        if path == "/rotating.plist":
            values = promo_values(base)
            for n in range(1, 8):
                values[f"Image{n}Url"] = f"{base}/icons/r{next(ROTATION)}.png"
            return self.send(200, plist(values))
        if path == "/control.plist":
            values = promo_values(base)
            values["Game1Url"] = "https://games.example/app&#10;opened link https://evil.example"
            values["Game2Url"] = "https://games.example/&#27;[31mred&#27;[0m"
            return self.send(200, plist(values))
        if path == "/capital.plist":
            values = promo_values(base)
            for n in range(1, 8):
                values[f"Image{n}Url"] = values[f"Image{n}Url"].replace("http://", "HTTP://")
            return self.send(200, plist(values))
        if path == "/long-value.plist":
            values = promo_values(base)
            values["Game3Url"] = "https://games.example/" + "a" * (128 * 1024)
            return self.send(200, plist(values))
        if path == "/rating.plist":
            return self.send(200, plistlib.dumps({"CanRate": "YES"}))
        if path == "/broken.plist":
            return self.send(200, b"<plist><dict><key>CanshowCustomPopup</key><key>Game1Url</key></dict></plist>")
        if path.startswith("/icons/") and path.endswith(".png"):
            name = path[len("/icons/"):-len(".png")]
            if name.isdigit():
                return self.send(200, icon(int(name)), "image/png")
            if name == "svg":
                return self.send(200, b'<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>', "image/png")
            if name == "big":
                return self.send(200, big_png(), "image/png")
            if name == "noise":
                return self.send(200, bytes(range(256)) * 4, "image/png")
            if name == "cut":
                return self.send(200, icon(1)[:40], "image/png")
            if name.startswith("bomb"):
                return self.send(200, bomb_png(), "image/png")
            if name.startswith("r") and name[1:].isdigit():
                return self.send(200, noise_png(int(name[1:])), "image/png")
        if path == "/icon.jpg":
            return self.send(404, b"no jpeg here", "text/plain")
        if path == "/404":
            return self.send(404, b"not here", "text/plain")
        if path == "/500":
            return self.send(500, b"broken", "text/plain")
        if path == "/html":
            return self.send(200, b"<!doctype html><html><body><h1>Hello</h1></body></html>", "text/html")
        if path == "/huge":
            return self.send(200, b"<plist>" + b" " * (3 * 1024 * 1024) + b"</plist>")
        if path == "/redirect-file":
            return self.send(302, b"", headers=[("Location", "file:///etc/passwd")])
        if path == "/redirect-loop":
            return self.send(302, b"", headers=[("Location", "/redirect-loop")])
        if path == "/refuse":
            self.close_connection = True
            self.connection.close()
            return None
        if path == "/hang":
            time.sleep(60)
            return None
        if path == "/trickle":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            for _ in range(100):
                self.wfile.write(b"x")
                self.wfile.flush()
                time.sleep(1)
            return None
        return self.send(404, b"unknown path", "text/plain")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def handle_error(self, request, client_address):
        pass  # a client that gives up (a timeout, a cap) is part of the game here


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=8765)
    args = parser.parse_args()
    server = Server(("127.0.0.1", args.port), Handler)
    print(f"serving on {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
