// What a screen left alone costs in the browser (make web-bench): the page on a
// landscape phone (844 x 390 CSS px at 3 pixels each, the canvas at 2) in Debian's
// chromium, headless, started at a scene (?scene=N), left SETTLE seconds, then the CPU
// time of the browser's renderer processes and its GPU process over MEASURE seconds, as
// cores, and how many frames a second the page drew on its canvas. Beside it the peer
// engine drawing one sprite capped at 60 frames a second (bench/peer_idle under a fresh
// Xvfb, measured as bench/run_idle.sh does), in the same run, interleaved; then ratios.
// And the browser's own floor: a page that changes a 50 px square 20 times a second.
//
// Headless, not a window under Xvfb: on a machine without a GPU, chromium in a window
// gives the page no working WebGL (its software fallback is for headless only), so the
// game would draw nothing; headless runs WebGL in the GPU process (ANGLE on
// SwiftShader) and keeps a window's display compositor, only sending the composited
// page to memory instead of to a screen.
//
//   usage: node bench/web_idle.mjs [BUILD_DIR]
//   REPS=3 SCENES="1 2 3 4 5 6 7" SETTLE=6 MEASURE=6 (seconds); BEFORE=DIR measures the
//   build in DIR too, interleaved.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Game, launch, serve } from '../tests/web/harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const builds = { engine: path.resolve(root, process.argv[2] || 'build-web') };
if (process.env.BEFORE) builds.before = path.resolve(process.env.BEFORE);
const REPS = Number(process.env.REPS || 3);
const SCENES = (process.env.SCENES || '1 2 3 4 5 6 7').split(/\s+/).filter(Boolean).map(Number);
const SETTLE = Number(process.env.SETTLE || 6) * 1000;
const MEASURE = Number(process.env.MEASURE || 6) * 1000;
const SHAPE = 'phone landscape';
const TICK = Number(execFileSync('getconf', ['CLK_TCK']).toString());

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Counts the frames in which the page drew on a WebGL canvas (what the compositor is
// handed a new picture for): draw calls less than 8 ms apart are one frame. Runs in
// the page before its scripts; it asks for no display frames of its own.
function countDrawnFrames() {
  let last = -1e9;
  window.metroDrawnFrames = 0;
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
    for (const name of ['clear', 'drawArrays', 'drawElements']) {
      const real = proto[name];
      proto[name] = function (...args) {
        const now = performance.now();
        if (now - last > 8) window.metroDrawnFrames++;
        last = now;
        return real.apply(this, args);
      };
    }
  }
}

// CPU seconds so far of the browser's processes of one type ('renderer', 'GPU').
async function cpu(cdp) {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  const by = {};
  for (const p of processInfo) by[p.type] = (by[p.type] || 0) + p.cpuTime;
  return by;
}

// The least a page pays for a small change 20 times a second: a WebGL canvas of the
// game's size that keeps its pixels, a 50 x 50 pixel square changed in each frame
// (asked for after a wait, then at the next display frame, as the game's calm frames).
const FLOOR_PAGE = `<!doctype html><body style="margin:0;overflow:hidden">
<canvas style="display:block;width:100vw;height:100vh"></canvas><script>
const c = document.querySelector('canvas'), ratio = Math.min(2, devicePixelRatio);
c.width = Math.round(innerWidth * ratio); c.height = Math.round(innerHeight * ratio);
const gl = c.getContext('webgl2', { alpha: false, antialias: false, preserveDrawingBuffer: true });
gl.clearColor(0.56, 0.83, 1, 1); gl.clear(gl.COLOR_BUFFER_BIT); gl.enable(gl.SCISSOR_TEST); gl.scissor(40, 40, 50, 50);
let n = 0;
const frame = () => { gl.clearColor(n++ % 2, 0.5, 0.2, 1); gl.clear(gl.COLOR_BUFFER_BIT); setTimeout(() => requestAnimationFrame(frame), 50); };
requestAnimationFrame(frame); console.log('first frame drawn after 0 ms of the page');
</script>`;

// One scene of one build: { renderer, gpu, drawn, shown } (cores, cores, frames a second).
async function measurePage(browser, cdp, url, scene) {
  const query = scene === 'floor' ? 'floor.html' : `?scene=${scene}`;
  const game = await Game.open(browser, url, SHAPE, query, (g) => g.context.addInitScript(countDrawnFrames));
  try {
    await game.line(/^first frame drawn after/, 60000);
    await game.page.waitForTimeout(SETTLE);
    // Frames drawn on the canvas, and the game's own count of frames shown where it
    // keeps one (page.js), which a build before it did not.
    const frames = () => game.page.evaluate(() => [window.metroDrawnFrames, window.Module?.metroFrames?.shown ?? NaN]);
    const c0 = await cpu(cdp), f0 = await frames(), t0 = Date.now();
    await game.page.waitForTimeout(MEASURE);
    const c1 = await cpu(cdp), f1 = await frames();
    const s = (Date.now() - t0) / 1000;
    return {
      renderer: (c1.renderer - c0.renderer) / s, gpu: (c1.GPU - c0.GPU) / s,
      drawn: (f1[0] - f0[0]) / s, shown: (f1[1] - f0[1]) / s,
    };
  } finally {
    await game.close();
  }
}

// The peer's one-sprite window: its cores over MEASURE after SETTLE, on a fresh Xvfb.
async function measurePeer() {
  const pidFile = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'web-idle-')), 'pid');
  const xvfb = spawn('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', 'sh', '-c', 'echo $$ > "$0"; exec "$@"', pidFile,
    'love', path.join(root, 'bench/peer_idle')], { stdio: 'ignore', detached: true });
  const ended = new Promise((r) => xvfb.on('exit', r));
  // Stopped by hand: the peer and its display go too.
  const stop = () => { try { process.kill(-xvfb.pid); } catch { /* already gone */ } process.exit(130); };
  process.once('SIGINT', stop).once('SIGTERM', stop);
  try {
    await sleep(SETTLE);
    const pid = fs.readFileSync(pidFile, 'utf8').trim();
    const ticks = () => fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ').slice(11, 13).reduce((a, b) => a + Number(b), 0);
    const t0 = ticks(), w0 = Date.now();
    await sleep(MEASURE);
    const cores = (ticks() - t0) / TICK / ((Date.now() - w0) / 1000);
    process.kill(Number(pid));
    return cores;
  } finally {
    await Promise.race([ended, sleep(5000)]);
    try { process.kill(-xvfb.pid); } catch { /* already gone */ }
    process.off('SIGINT', stop).off('SIGTERM', stop);
    fs.rmSync(path.dirname(pidFile), { recursive: true, force: true });
  }
}

const servers = {};
const floorRoute = (req, res) => {
  res.writeHead(200, { 'Content-Type': 'text/html' });
  res.end(FLOOR_PAGE);
};
for (const [who, dir] of Object.entries(builds)) servers[who] = await serve(dir, { '/floor.html': floorRoute });
const browser = await launch();
const cdp = await browser.newBrowserCDPSession();
const runs = {};  // "who scene" -> [{ renderer, gpu, drawn, shown }]; the floor is "floor -"
const peer = [];
const n = (x) => x.toFixed(2);
console.log(`# ${SHAPE}, settle ${SETTLE / 1000} s, measured ${MEASURE / 1000} s, ${REPS} rounds, ${os.cpus().length} cores, load ${n(os.loadavg()[0])}`);
try {
  for (let rep = 0; rep < REPS; rep++) {
    peer.push(await measurePeer());
    console.log(`peer one sprite at 60 fps: ${n(peer.at(-1))} cores`);
    const f = await measurePage(browser, cdp, servers.engine.url, 'floor');
    (runs['floor -'] ||= []).push(f);
    console.log(`floor (a 50 px square 20 times a second): renderer ${n(f.renderer)}, GPU ${n(f.gpu)} cores, ${f.drawn.toFixed(1)} frames drawn a second`);
    for (const scene of SCENES) {
      for (const who of Object.keys(builds)) {
        const m = await measurePage(browser, cdp, servers[who].url, scene);
        (runs[`${who} ${scene}`] ||= []).push(m);
        console.log(`${who} scene ${scene}: renderer ${n(m.renderer)}, GPU ${n(m.gpu)} cores, ${m.drawn.toFixed(1)} frames drawn a second, ${m.shown.toFixed(1)} shown`);
      }
    }
  }
} finally {
  await browser.close();
  for (const s of Object.values(servers)) s.close();
}

const p = median(peer);
console.log(`\n# medians; peer (one sprite at 60 fps, same run) = ${n(p)} cores [${n(Math.min(...peer))}..${n(Math.max(...peer))}]`);
console.log('build    scene  renderer  GPU    drawn/s  shown/s  (renderer+GPU)/peer');
const rows = [['floor', '-'], ...SCENES.flatMap((scene) => Object.keys(builds).map((who) => [who, scene]))];
for (const [who, scene] of rows) {
  const ms = runs[`${who} ${scene}`];
  const [r, g, d, f] = ['renderer', 'gpu', 'drawn', 'shown'].map((k) => median(ms.map((m) => m[k])));
  const cols = [who.padEnd(8), String(scene).padEnd(6), n(r).padEnd(9), n(g).padEnd(6), d.toFixed(1).padEnd(8),
    (Number.isNaN(f) ? '-' : f.toFixed(1)).padEnd(8), n((r + g) / p)];
  console.log(cols.join(' '));
}
