// Serves a web build over HTTP and opens it in Debian's chromium, headless, through
// playwright-core, under a phone's sound policy; a Game wraps one page with its
// console (the game's log) and errors.
import { spawn } from 'node:child_process';
import http from 'node:http';
import readline from 'node:readline';
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { decodePng } from './png.mjs';

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};
// Precompressed copies beside the files, best first, as a static server sends them.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The 3:2 frame of the game, 12 x 8 world units, fitted into the window with the
// backdrop around it; world (0, 0) is its centre, y up.
export const WORLD = { width: 12, height: 8 };

export const SHAPES = {
  desktop: { viewport: { width: 1200, height: 800 } },
  'phone portrait': { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  'phone landscape': { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  tablet: { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};

// A phone's sound policy, which headless chromium does not apply: an AudioContext
// starts suspended and resume() takes effect only once the page has had a user's
// gesture (the browser's own record of it, navigator.userActivation).
function phoneSoundPolicy() {
  const Real = window.AudioContext || window.webkitAudioContext;
  if (!Real) return;
  class PolicedAudioContext extends Real {
    constructor(...args) {
      super(...args);
      super.suspend();
      this.allowed = false;
    }
    get state() {
      return this.allowed ? super.state : 'suspended';
    }
    resume() {
      if (!navigator.userActivation.hasBeenActive) return new Promise(() => {});  // as a browser: never settles
      this.allowed = true;
      return super.resume();
    }
  }
  window.AudioContext = PolicedAudioContext;
  window.webkitAudioContext = PolicedAudioContext;
}

// Serves dir, a file's precompressed copy where the browser accepts it; routes (path,
// or folder ending in "/" -> (req, res)) answer their own paths first. requests lists
// every path asked for.
export async function serve(dir, routes = {}) {
  const requests = [];
  const server = http.createServer((req, res) => {
    const where = new URL(req.url, 'http://x').pathname;
    requests.push(where);
    const route = routes[where] || routes[where.slice(0, where.lastIndexOf('/') + 1)];
    if (route) {
      route(req, res);
      return;
    }
    let file = path.join(dir, path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)));
    if (file.endsWith(path.sep)) file += 'index.html';
    const accepted = String(req.headers['accept-encoding'] || '').split(/\s*,\s*/).map((e) => e.split(';')[0]);
    const [encoding, suffix] = ENCODINGS.find(([e, x]) => accepted.includes(e) && fs.existsSync(file + x)) || [];
    fs.readFile(encoding ? file + suffix : file, (err, data) => {
      if (err) {
        res.writeHead(404);
        res.end();
        return;
      }
      const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', Vary: 'Accept-Encoding' };
      if (encoding) headers['Content-Encoding'] = encoding;
      res.writeHead(200, headers);
      res.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, requests, close: () => server.close() };
}

// tools/promo_server.py on a free port: { port, stop }.
export async function promoServer(repo) {
  const child = spawn('python3', [path.join(repo, 'tools/promo_server.py'), '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: child.stdout });
  for await (const line of lines) {
    const m = /^serving on (\d+)$/.exec(line);
    if (m) return { port: Number(m[1]), stop: () => child.kill() };
  }
  throw new Error('tools/promo_server.py did not start');
}

// The answers of the server at port, passed through (the page sees one origin, and
// the server's own addresses name this one).
export function forward(port) {
  return (req, res) => {
    http.get({ host: '127.0.0.1', port, path: req.url, headers: { host: req.headers.host } }, (up) => {
      res.writeHead(up.statusCode, up.headers);
      up.pipe(res);
    }).on('error', () => {
      res.writeHead(502);
      res.end();
    });
  };
}

export function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--mute-audio'],
  });
}

export class Game {
  // before(game) runs before the page loads (network conditions, errors expected).
  static async open(browser, url, shape, query = '', before = null) {
    const context = await browser.newContext(SHAPES[shape]);
    await context.addInitScript(phoneSoundPolicy);
    const game = new Game(context, await context.newPage(), SHAPES[shape]);
    game.name = shape;
    if (before) await before(game);
    await game.page.goto(url + query);
    return game;
  }

  constructor(context, page, shape) {
    this.context = context;
    this.page = page;
    this.shape = shape;
    this.lines = [];
    this.errors = [];
    this.warnings = [];
    this.expected = [];  // patterns of console errors that are part of a test
    page.on('console', (m) => {
      this.lines.push(m.text());
      if (m.type() === 'error' && !this.expected.some((p) => p.test(m.text()))) this.errors.push(m.text());
      if (m.type() === 'warning') this.warnings.push(m.text());
    });
    page.on('pageerror', (e) => this.errors.push(String(e)));
  }

  // The first log line matching pattern from line `from` on (the match), waiting for it;
  // an error on the page ends the wait at once.
  async line(pattern, timeout = 10000, from = 0) {
    const end = Date.now() + timeout;
    for (;;) {
      if (this.errors.length) throw new Error(`errors on the page while waiting for ${pattern}:\n${this.errors.join('\n')}`);
      for (let i = from; i < this.lines.length; i++) {
        const m = pattern.exec(this.lines[i]);
        if (m) return m;
      }
      if (Date.now() > end) throw new Error(`no log line ${pattern} within ${timeout} ms`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  // Window point of a world point.
  screen(x, y) {
    const { width, height } = this.shape.viewport;
    const scale = Math.min(width / WORLD.width, height / WORLD.height);
    return { x: width / 2 + x * scale, y: height / 2 - y * scale };
  }

  // A tap as this shape's player gives it: a finger on a touch screen, else the mouse.
  async tap(x, y) {
    const p = this.screen(x, y);
    if (this.shape.hasTouch) await this.page.touchscreen.tap(p.x, p.y);
    else await this.page.mouse.click(p.x, p.y);
  }

  // The window in CSS pixels, and the game's frame within it.
  async pixels(file) {
    return decodePng(await this.page.screenshot({ scale: 'css', path: file }));
  }

  frame() {
    const a = this.screen(-WORLD.width / 2, WORLD.height / 2), b = this.screen(WORLD.width / 2, -WORLD.height / 2);
    return { x0: Math.round(a.x), y0: Math.round(a.y), x1: Math.round(b.x), y1: Math.round(b.y) };
  }

  close() {
    return this.context.close();
  }
}

// Share of the pixels in rect (x0, y0 to x1, y1) that differ clearly between two
// pictures of one size.
export function changed(a, b, rect) {
  let n = 0, all = 0;
  for (let y = rect.y0; y < rect.y1; y++) {
    for (let x = rect.x0; x < rect.x1; x++) {
      const i = (y * a.width + x) * 4;
      const d = Math.max(Math.abs(a.rgba[i] - b.rgba[i]), Math.abs(a.rgba[i + 1] - b.rgba[i + 1]),
        Math.abs(a.rgba[i + 2] - b.rgba[i + 2]));
      if (d > 40) n++;
      all++;
    }
  }
  return n / all;
}

// Number of distinct colours (a blank or one-colour canvas has one or two).
export function colours(picture) {
  const seen = new Set();
  for (let i = 0; i < picture.rgba.length; i += 4 * 7) seen.add(picture.rgba.readUInt32BE(i) >> 8);
  return seen.size;
}
