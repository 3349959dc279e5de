// Figures of the web build in Debian's chromium, headless (make web-bench): the first
// frame after page load (median of 5 loads), the frame times of the security check
// played by the autoplay at the display's pace, and the page's size compressed.
//   usage: node bench/web_measure.mjs [BUILD_DIR]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { Game, launch, serve } from '../tests/web/harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const buildDir = path.resolve(root, process.argv[2] || 'build-web');
const server = await serve(buildDir);
const browser = await launch();
try {
  const firsts = [];
  for (let i = 0; i < 5; i++) {
    const game = await Game.open(browser, server.url, 'desktop');
    const [, ms] = await game.line(/^first frame drawn after (\d+) ms of the page$/);
    firsts.push(Number(ms));
    await game.close();
  }
  firsts.sort((a, b) => a - b);
  console.log(`first frame after page load: median ${firsts[2]} ms (${firsts.join(', ')})`);

  const game = await Game.open(browser, server.url, 'desktop', '?scene=3&autoplay');
  await game.line(/^autoplay: finished$/, 300000);
  const [line] = await game.line(/^frame time in scene 3 \(security\).*/);
  console.log(line);
  await game.close();

  let raw = 0, packed = 0;
  for (const f of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
    const data = fs.readFileSync(path.join(buildDir, f));
    raw += data.length;
    packed += zlib.gzipSync(data, { level: 9 }).length;
  }
  console.log(`page: ${(raw / 1048576).toFixed(2)} MiB, ${(packed / 1048576).toFixed(2)} MiB compressed (gzip -9)`);
} finally {
  await browser.close();
  server.close();
}
