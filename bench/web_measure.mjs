// Figures of the web build in Debian's chromium, headless (make web-bench): the first
// frame after page load (median of 5 loads), the same on a phone over a 3G-like network
// at the first visit and once installed, the display's pace on the first screen on the
// desktop and on both phone shapes, the frame times of the security check played by
// the autoplay at the display's pace on the desktop and a landscape phone, and the
// page's size as sent.
//   usage: node bench/web_measure.mjs [BUILD_DIR]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { Game, launch, serve } from '../tests/web/harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const buildDir = path.resolve(root, process.argv[2] || 'build-web');
const FIRST_FRAME = /^first frame drawn after (\d+) ms of the page$/;
// Chromium's "Fast 3G": 1.6 Mbit/s down, 750 kbit/s up, 562.5 ms round trip, each
// rate at 90 %.
const FAST_3G = { offline: false, latency: 562.5, downloadThroughput: (1.6e6 / 8) * 0.9, uploadThroughput: (750e3 / 8) * 0.9 };

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function throttled(game) {
  const cdp = await game.context.newCDPSession(game.page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', FAST_3G);
}

// The page's first paint (the loading screen) and the game's first frame, in ms.
async function firsts(game, from = 0) {
  const [, ms] = await game.line(FIRST_FRAME, 120000, from);
  const paint = await game.page.evaluate(() =>
    performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint')?.startTime);
  return { paint: Math.round(paint), frame: Number(ms) };
}

const server = await serve(buildDir);
const browser = await launch();
try {
  const desktop = [];
  for (let i = 0; i < 5; i++) {
    const game = await Game.open(browser, server.url, 'desktop');
    const [, ms] = await game.line(FIRST_FRAME);
    desktop.push(Number(ms));
    await game.close();
  }
  console.log(`first frame after page load: median ${median(desktop)} ms (${desktop.join(', ')})`);

  // A phone at 3G speed: the first visit downloads everything, the installed page
  // starts from the service worker's copy.
  const phone = await Game.open(browser, server.url, 'phone landscape', '', throttled);
  const first = await firsts(phone);
  await phone.page.evaluate(() => navigator.serviceWorker.ready);
  await phone.page.waitForFunction(async () => (await caches.keys()).length > 0, null, { timeout: 120000 });
  const again = phone.lines.length;
  await phone.page.reload();
  const installed = await firsts(phone, again);
  await phone.close();
  console.log(`phone at 3G, first visit: loading screen after ${first.paint} ms, first frame after ${first.frame} ms`);
  console.log(`phone at 3G, installed: loading screen after ${installed.paint} ms, first frame after ${installed.frame} ms`);

  // The display's pace on the first screen: the menu, or in portrait on a phone the
  // picture that asks to turn it (the game waits there).
  for (const shape of ['desktop', 'phone landscape', 'phone portrait']) {
    const game = await Game.open(browser, server.url, shape);
    await game.line(FIRST_FRAME);
    await game.page.waitForTimeout(1000);
    const rate = await game.page.evaluate(() => new Promise((done) => {
      let frames = 0, t0 = 0;
      const step = (t) => {
        if (!t0) t0 = t;
        else frames++;
        if (t - t0 < 5000) requestAnimationFrame(step);
        else done((1000 * frames) / (t - t0));
      };
      requestAnimationFrame(step);
    }));
    const canvas = await game.page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
    console.log(`${shape}: ${rate.toFixed(1)} frames a second on the first screen, canvas ${canvas}`);
    await game.close();
  }

  // A station played at the display's pace, where it can be played.
  for (const shape of ['desktop', 'phone landscape']) {
    const game = await Game.open(browser, server.url, shape, '?scene=3&autoplay');
    await game.line(/^autoplay: finished$/, 300000);
    const [line] = await game.line(/^frame time in scene 3 \(security\).*/);
    console.log(`${shape}: ${line}`);
    await game.close();
  }

  let raw = 0, gzipped = 0, brotli = 0;
  for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
    const file = path.join(buildDir, f);
    const data = fs.readFileSync(file);
    raw += data.length;
    gzipped += fs.existsSync(`${file}.gz`) ? fs.statSync(`${file}.gz`).size : zlib.gzipSync(data, { level: 9 }).length;
    brotli += fs.existsSync(`${file}.br`) ? fs.statSync(`${file}.br`).size : zlib.brotliCompressSync(data).length;
  }
  const mib = (n) => (n / 1048576).toFixed(2);
  console.log(`page: ${mib(raw)} MiB, ${mib(gzipped)} MiB gzip, ${mib(brotli)} MiB brotli (as sent)`);
  const audio = path.join(buildDir, 'package/assets/audio');
  const sounds = fs.readdirSync(audio).reduce((n, f) => n + fs.statSync(path.join(audio, f)).size, 0);
  const data = fs.statSync(path.join(buildDir, 'index.data')).size;
  console.log(`sounds: ${(sounds / 1024).toFixed(0)} KiB, ${Math.round((100 * sounds) / data)} % of index.data`);
} finally {
  await browser.close();
  server.close();
}
