// The web build as a player meets it, in a real browser: the page loads without an
// error, the first frame comes quickly, a tap on play reaches the map (mouse, and a
// finger on a landscape phone, on a portrait one once it is turned, and on a tablet),
// Escape is the back key, sound starts with the first touch, the start parameters,
// install and offline play, the autoplay finishes every built station and the unlocks
// it earned are still there after a reload, a second tab plays without saving, the
// promotion document is fetched through the browser.
//   usage: node --test browser_test.mjs   (BUILD_DIR: the web build, default build-web)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Game, SHAPES, changed, colours, forward, launch, promoServer, serve } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const buildDir = path.resolve(repo, process.env.BUILD_DIR || 'build-web');

const PLAY = [0, -1.2];  // the menu's play button (assets/scenes/1_menu.yaml)
const PRIVACY = [-5.1, -3.2];  // its privacy link
// Each scene's frame times are logged when the next scene draws its first frame.
const LEFT_LOADING = /^frame time in scene 0 \(loading\)/;
const LEFT_MENU = /^frame time in scene 1 \(menu\)/;
const LEFT_MAP = /^frame time in scene 2 \(1\.selection\)/;

let server, browser, promo;
before(async () => {
  promo = await promoServer(repo);
  // The promotion document comes from the page's own origin, as a browser allows.
  const routes = { '/promo.plist': forward(promo.port), '/broken.plist': forward(promo.port), '/icons/': forward(promo.port) };
  for (const doc of ['promo', 'broken']) {
    routes[`/${doc}_settings.yaml`] = (req, res) => {
      res.writeHead(200, { 'Content-Type': 'text/yaml' });
      res.end(`main_plist_url: "${server.url}${doc}.plist"\n`);
    };
  }
  routes['/nogate_settings.yaml'] = (req, res) => {
    res.writeHead(200, { 'Content-Type': 'text/yaml' });
    res.end(`parental_gate: false\nprivacy_url: "${server.url}privacy.html"\n`);
  };
  routes['/privacy.html'] = (req, res) => {
    res.writeHead(200, { 'Content-Type': 'text/html' });
    res.end('<!doctype html><title>privacy</title>');
  };
  server = await serve(buildDir, routes);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
  promo?.stop();
});

function assertNoErrors(game) {
  assert.deepEqual(game.errors, [], 'console errors');
}

async function firstFrame(game) {
  const [, ms] = await game.line(/^first frame drawn after (\d+) ms of the page$/);
  const picture = await game.pixels();
  assert.ok(colours(picture) > 20, 'the first frame shows a picture');
  return Number(ms);
}

// From a fresh page to the map: the play button by this shape's kind of tap.
async function playToMap(game) {
  await game.line(LEFT_LOADING, 15000);
  await game.page.waitForTimeout(500);  // the menu's buttons settle
  const menu = await game.pixels();
  const from = game.lines.length;
  await game.tap(...PLAY);
  await game.line(LEFT_MENU, 10000, from);
  await game.page.waitForTimeout(500);
  const map = await game.pixels(process.env.WEB_SHOTS && path.join(process.env.WEB_SHOTS, `map ${game.name}.png`));
  const share = changed(menu, map, game.frame());
  assert.ok(share > 0.3, `the canvas shows the map, not the menu (${Math.round(share * 100)}% changed)`);
}

// Held upright, a phone shows the picture asking to turn it; turned, it plays.
async function turnToLandscape(game) {
  await game.line(/^screen held upright: the game waits for it to be turned$/, 5000);
  const from = game.lines.length;
  const { width, height } = game.shape.viewport;
  game.shape = { ...game.shape, viewport: { width: height, height: width } };
  await game.page.setViewportSize(game.shape.viewport);
  await game.line(/^screen turned: the game goes on$/, 5000, from);
}

for (const shape of ['desktop', 'phone portrait', 'phone landscape', 'tablet']) {
  test(`${shape}: loads, first frame within 2 s, play reaches the map, sound starts with the tap`, async () => {
    const game = await Game.open(browser, server.url, shape);
    try {
      const ms = await firstFrame(game);
      assert.ok(ms < 2000, `first frame after ${ms} ms of the page`);
      // Drawn at the screen's pixel ratio up to 2, CSS-scaled beyond.
      const ratio = await game.page.evaluate(() => Module.canvas.width / Module.canvas.getBoundingClientRect().width);
      assert.ok(Math.abs(ratio - Math.min(2, game.shape.deviceScaleFactor || 1)) < 0.01, `canvas at ${ratio} pixels a CSS pixel`);
      // The browser holds the sound until a gesture; the tap on play is the first.
      await game.page.waitForFunction(() => Module.SDL2?.audioContext, null, { timeout: 5000 });
      assert.equal(await game.page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
      if (shape === 'phone portrait') await turnToLandscape(game);
      await playToMap(game);
      await game.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null, { timeout: 5000 });
      assertNoErrors(game);
    } finally {
      await game.close();
    }
  });
}

// On a slow line the page shows its loading bar at once and fills it as the program and
// the package come in, then gives way to the game.
test('phone on a slow line: a loading bar fills while the game downloads', async () => {
  const slow = async (g) => {
    const cdp = await g.context.newCDPSession(g.page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 100, downloadThroughput: 500e3, uploadThroughput: 100e3 });
  };
  const game = await Game.open(browser, server.url, 'phone landscape', '', slow);
  try {
    const widths = [];
    while (!game.lines.some((l) => l.startsWith('first frame drawn after'))) {
      const bar = await game.page.evaluate(() => !document.getElementById('loading').hidden &&
        parseFloat(document.getElementById('fill').style.width || '0'));
      if (bar !== false && bar !== widths.at(-1)) widths.push(bar);
      await game.page.waitForTimeout(100);
    }
    assert.ok(widths.length >= 4, `the bar moved in steps: ${widths}`);
    assert.deepEqual(widths, [...widths].sort((a, b) => a - b), 'never backwards');
    assert.ok(widths.at(-1) > 99, `full before the game shows: ${widths}`);
    await game.page.waitForFunction(() => document.getElementById('loading').hidden);
    assertNoErrors(game);
  } finally {
    await game.close();
  }
});

// Each address and the start it gets: a parameter that cannot be used starts the plain
// game at the loading scene, with a warning, instead of a blank page.
test('start parameters: what cannot be used falls back to the loading scene', async () => {
  const PLAIN = 'start: starting the plain game at the loading scene instead';
  const cases = [
    ['', 0, []],
    ['?scene=3', 3, []],
    ['?scene=7', 7, []],
    ['?scene=99', 0, ["scene '99'", PLAIN]],
    ['?scene=8', 0, ["scene '8'", PLAIN]],
    ['?scene=-1', 0, ["scene '-1'", PLAIN]],
    ['?scene=3x', 0, ["scene '3x'", PLAIN]],
    ['?scene=', 0, ["scene ''", PLAIN]],
    ['?scene=3&autoplay=0', 0, ["autoplay '0'", PLAIN]],
    ['?scene=3&autoplay=fast', 0, ["autoplay 'fast'", PLAIN]],
    ['?autoplay=1001', 0, ["autoplay '1001'", PLAIN]],
    ['?scene=3&settings=../settings.yaml', 0, ['settings must be a file name', "the settings '../settings.yaml'", PLAIN]],
    ['?scene=3&settings=absent.yaml', 0, ['no settings from absent.yaml', "the settings 'absent.yaml'", PLAIN]],
    ['?scene=2&utm_source=mail', 2, ["'utm_source' means nothing"]],
  ];
  for (const [query, scene, warnings] of cases) {
    const missing = (g) => { if (query.includes('absent')) g.expected.push(/status of 404/); };
    const game = await Game.open(browser, server.url, 'desktop', query, missing);
    try {
      const [, started] = await game.line(/^started at scene (\d+) /);
      assert.equal(Number(started), scene, query);
      await game.line(/^first frame drawn after/);
      // A station opens with a fade from black.
      let shown = 0;
      for (let i = 0; i < 20 && shown <= 20; i++, await game.page.waitForTimeout(250)) shown = colours(await game.pixels());
      assert.ok(shown > 20, `${query}: a picture, not a blank page`);
      for (const w of warnings) assert.ok(game.warnings.some((l) => l.includes(w)), `${query}: no warning "${w}" in ${game.warnings}`);
      if (!warnings.length) assert.ok(!game.warnings.some((l) => /start: /.test(l)), `${query}: ${game.warnings}`);
      assert.deepEqual(game.errors, [], query);
    } finally {
      await game.close();
    }
  }
});

// Installed from the first visit: every file is kept by the service worker, and with the
// network gone the page starts from it and a station plays to its end.
test('installable; after the first visit it plays a station offline', async () => {
  const game = await Game.open(browser, server.url, 'phone landscape');
  try {
    await firstFrame(game);
    const cdp = await game.context.newCDPSession(game.page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const declared = JSON.parse(manifest.data);
    assert.equal(declared.orientation, 'landscape');
    for (const icon of declared.icons) {
      const [w, h] = icon.sizes.split('x').map(Number);
      const size = await game.page.evaluate(async (src) => {
        const img = new Image();
        img.src = src;
        await img.decode();
        return [img.naturalWidth, img.naturalHeight];
      }, icon.src);
      assert.deepEqual(size, [w, h], icon.src);
    }
    // A private window cannot install; everything else must allow it.
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);

    await game.page.evaluate(() => navigator.serviceWorker.ready);
    const kept = await game.page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
    });
    assert.equal(kept.names.length, 1, String(kept.names));
    for (const f of ['/index.html', '/index.js', '/index.wasm', '/index.data', '/index.webmanifest'])
      assert.ok(kept.files.includes(f), `${f} kept offline (${kept.files})`);

    await game.context.setOffline(true);
    const asked = server.requests.length;
    const from = game.lines.length;
    await game.page.goto(`${server.url}?scene=3&autoplay=10`);
    await game.line(/^first frame drawn after/, 15000, from);
    const [result] = await game.line(/^autoplay: (finished|did not finish)$/, 120000, from);
    assert.equal(result, 'autoplay: finished');
    // Only the browser's own check for a newer worker may go out (offline it just fails).
    assert.deepEqual(server.requests.slice(asked).filter((p) => p !== '/sw.js'), [], 'the game came from the offline copy');
    assertNoErrors(game);
  } finally {
    await game.context.setOffline(false);
    await game.close();
  }
});

test('desktop: Escape held goes back from the map, and on the menu ends the game', async () => {
  const game = await Game.open(browser, server.url, 'desktop');
  try {
    await firstFrame(game);
    await playToMap(game);
    let from = game.lines.length;
    await game.page.keyboard.down('Escape');
    await game.line(LEFT_MAP, 5000, from);
    await game.page.keyboard.up('Escape');
    // On the menu it ends the game; a page cannot close, so it offers to start again.
    await game.page.waitForTimeout(300);
    from = game.lines.length;
    await game.page.keyboard.down('Escape');
    await game.line(/^the game has ended$/, 5000, from);
    await game.page.keyboard.up('Escape');
    from = game.lines.length;
    await game.page.click('#ended');
    await game.line(/^first frame drawn after/, 10000, from);
    assertNoErrors(game);
  } finally {
    await game.close();
  }
});

// Counts the page's drawing calls on WebGL canvases (window.webglDraws); runs before
// the page's scripts.
function countWebglDraws() {
  window.webglDraws = 0;
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
    for (const name of ['clear', 'drawArrays', 'drawElements']) {
      const real = proto[name];
      proto[name] = function (...args) {
        window.webglDraws++;
        return real.apply(this, args);
      };
    }
  }
}

// The game's own counts (page.js: frames shown, display callbacks asked for), the
// drawing calls and the page's clock, every 50 ms for ms milliseconds.
async function frameRecord(game, ms) {
  const record = [];
  const end = Date.now() + ms;
  while (Date.now() < end) {
    record.push(await game.page.evaluate(() => ({ ...Module.metroFrames, draws: window.webglDraws, t: performance.now() })));
    await game.page.waitForTimeout(50);
  }
  return record;
}

const perSecond = (a, b, key) => (1000 * (b[key] - a[key])) / (b.t - a.t);

// Nobody playing and only a pulse moving: at most 20 frames a second shown, and no
// display callback asked for between them; a touch brings the display's rate back at
// once. A screen at rest (the picture asking to turn a phone held upright, between its
// turns) shows nothing new and draws nothing.
test('a screen left alone: at most 20 frames a second, nothing while it rests, the full rate after a touch', async () => {
  const menu = await Game.open(browser, server.url, 'phone landscape', '?scene=1', (g) => g.context.addInitScript(countWebglDraws));
  try {
    await firstFrame(menu);
    await menu.page.waitForTimeout(2000);  // the menu's buttons settle
    const calm = await frameRecord(menu, 3000);
    const [a, b] = [calm[0], calm.at(-1)];
    assert.ok(perSecond(a, b, 'shown') > 2, `the pulse is shown (${perSecond(a, b, 'shown')} frames a second)`);
    for (const key of ['shown', 'asked'])
      assert.ok(perSecond(a, b, key) <= 21, `${key}: ${perSecond(a, b, key).toFixed(1)} a second on a calm screen`);
    const asked = () => menu.page.evaluate(() => Module.metroFrames.asked);
    const before = await asked();
    await menu.tap(3.2, -1.9);  // the street: no control
    assert.ok((await asked()) > before, 'the touch itself asks for a frame, not the next calm one');
    const lively = await frameRecord(menu, 500);
    const rate = perSecond(lively[0], lively.at(-1), 'asked');
    assert.ok(rate > 30, `after a touch the game runs at the display's pace (${rate.toFixed(1)} frames a second)`);
    assertNoErrors(menu);
  } finally {
    await menu.close();
  }

  const upright = await Game.open(browser, server.url, 'phone portrait', '', (g) => g.context.addInitScript(countWebglDraws));
  try {
    await upright.line(/^screen held upright: the game waits for it to be turned$/, 15000);
    const record = await frameRecord(upright, 7000);
    // The longest stretch without a frame shown: the phone resting on its side (1.2 s).
    let rest = [record[0], record[0]];
    for (let i = 0, j = 0; j < record.length; j++) {
      if (record[j].shown !== record[i].shown) i = j;
      if (record[j].t - record[i].t > rest[1].t - rest[0].t) rest = [record[i], record[j]];
    }
    assert.ok(rest[1].t - rest[0].t > 800, `a rest shows nothing new for ${Math.round(rest[1].t - rest[0].t)} ms`);
    assert.equal(rest[1].draws, rest[0].draws, 'nothing drawn on the canvas while it rests');
    assert.ok(perSecond(rest[0], rest[1], 'asked') <= 21, `${perSecond(rest[0], rest[1], 'asked')} display callbacks a second at rest`);
    assert.ok(record.at(-1).shown - record[0].shown > 10, 'the turns are shown');
    assertNoErrors(upright);
  } finally {
    await upright.close();
  }
});

test('autoplay plays every built station; the unlocks survive a reload', async () => {
  const game = await Game.open(browser, server.url, 'desktop', '?autoplay=10');
  try {
    const [result] = await game.line(/^autoplay: (finished|did not finish)$/, 180000);
    assert.equal(result, 'autoplay: finished');
    assert.ok(game.lines.includes('autoplay: every built station completed'));
    await game.page.waitForFunction(() => Module.metroSaved(), null, { timeout: 5000 });

    await game.page.goto(server.url);
    await game.line(/^first frame drawn after/, 10000, game.lines.lastIndexOf('autoplay: finished') + 1);
    const stored = await game.page.evaluate(() => Module.FS.readFile('/prefs/preferences.store', { encoding: 'utf8' }));
    for (const key of ['Sel1', 'Sel2', 'Sel3', 'Sel4']) assert.match(stored, new RegExp(`^i ${key} 1$`, 'm'));
    assertNoErrors(game);
  } finally {
    await game.close();
  }
});

// The files of the preference folder as the browser's storage holds them.
function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/prefs');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => resolve(keys.result.map((k) => k.replace(/^\/prefs\/?/, '')).filter(Boolean));
      keys.onerror = () => reject(keys.error);
    };
  }));
}

// A file of the preference folder as the browser's storage holds it ('' if none).
function storedText(page, name) {
  return page.evaluate((key) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/prefs');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(key);
      get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : '');
      get.onerror = () => reject(get.error);
    };
  }), `/prefs/${name}`);
}

// Two tabs of the game: the first keeps the saved progress for as long as it is open;
// the second plays read-only (as a second copy of the game does), so what it wins never
// replaces what the first one saved.
test('a second tab plays without saving; the first tab\'s unlock survives it', async () => {
  const first = await Game.open(browser, server.url, 'desktop', '?scene=3&autoplay=10');
  const second = new Game(first.context, await first.context.newPage(), SHAPES.desktop);
  const readOnly = /^warning: preferences: another copy of the game is playing on \/prefs\/preferences\.store/;
  try {
    await first.line(/^first frame drawn after/, 15000);
    // Started while the first plays, from the progress as it was then.
    await second.page.goto(`${server.url}?scene=4&autoplay=10`);
    await second.line(readOnly, 15000);
    // A tab in the background gets no frames: each plays in front in turn.
    for (const game of [first, second]) {
      await game.page.bringToFront();
      const [result] = await game.line(/^autoplay: (finished|did not finish)$/, 120000);
      assert.equal(result, 'autoplay: finished');
    }
    await first.page.waitForFunction(() => Module.metroSaved(), null, { timeout: 5000 });
    const owned = await first.page.evaluate(() => Module.FS.readFile('/prefs/preferences.store', { encoding: 'utf8' }));
    assert.match(owned, /^i Sel\d 1$/m, 'the first tab won a station');
    // Whatever the second tab asks for, its copy of the folder never reaches the storage.
    await second.page.evaluate(() => Module.metroPersist());
    await second.page.waitForFunction(() => Module.metroSaved(), null, { timeout: 5000 });
    assert.equal(await storedText(second.page, 'preferences.store'), owned);
    assert.ok(!first.lines.some((l) => readOnly.test(l)), 'the first tab owns the store');
    assertNoErrors(first);
    assertNoErrors(second);

    // Once the first tab is gone, the next one owns the progress it left.
    await first.page.close();
    const from = second.lines.length;
    await second.page.goto(server.url);
    await second.line(/^first frame drawn after/, 15000, from);
    assert.ok(!second.lines.slice(from).some((l) => readOnly.test(l)), 'the tab opened last owns the store');
    const stored = await second.page.evaluate(() => Module.FS.readFile('/prefs/preferences.store', { encoding: 'utf8' }));
    for (const line of owned.split('\n').filter((l) => /^i Sel\d 1$/.test(l))) assert.match(stored, new RegExp(`^${line}$`, 'm'));
    assertNoErrors(second);
  } finally {
    await first.close();
  }
});

// A store damaged again and again: each time the game goes back to the copy before its
// last change, and the browser's storage keeps one damaged copy, not one per damage.
test('a damaged store comes back from its previous copy; one damaged copy is kept', async () => {
  const game = await Game.open(browser, server.url, 'desktop', '?scene=3&autoplay=10');
  try {
    // Two stations, so that the copy before the last change holds an unlock.
    await game.line(/^autoplay: finished$/, 120000);
    const second = game.lines.length;
    await game.page.goto(`${server.url}?scene=4&autoplay=10`);
    await game.line(/^autoplay: finished$/, 120000, second);
    await game.page.waitForFunction(() => Module.metroSaved(), null, { timeout: 5000 });
    const before = await game.page.evaluate(() => Module.FS.readFile('/prefs/preferences.store.previous', { encoding: 'utf8' }));
    const kept = before.split('\n').filter((l) => /^i Sel\d 1$/.test(l));
    assert.ok(kept.length > 0, before);
    for (let round = 1; round <= 3; round++) {
      await game.page.evaluate((n) => {
        Module.FS.writeFile('/prefs/preferences.store', `damaged ${n}\n`);
        Module.metroPersist();
      }, round);
      await game.page.waitForFunction(() => Module.metroSaved(), null, { timeout: 5000 });
      const from = game.lines.length;
      await game.page.goto(server.url);
      await game.line(/^first frame drawn after/, 10000, from);
      await game.line(/is damaged \(/, 5000, from);
      await game.page.waitForFunction(() => Module.metroSaved(), null, { timeout: 5000 });
      const stored = await game.page.evaluate(() => Module.FS.readFile('/prefs/preferences.store', { encoding: 'utf8' }));
      for (const line of kept) assert.match(stored, new RegExp(`^${line}$`, 'm'), `round ${round}`);
      const damaged = (await storedFiles(game.page)).filter((f) => f.includes('.damaged-'));
      assert.ok(damaged.length <= 1, `round ${round}: ${damaged}`);
    }
    assertNoErrors(game);
  } finally {
    await game.close();
  }
});

test('a link waits for the parental gate, then opens in a new tab with no way back', async () => {
  const gated = await Game.open(browser, server.url, 'desktop');
  try {
    await gated.line(LEFT_LOADING, 15000);
    await gated.page.waitForTimeout(500);
    const menu = await gated.pixels();
    await gated.tap(...PRIVACY);
    await gated.page.waitForTimeout(1000);
    assert.ok(changed(menu, await gated.pixels(), gated.frame()) > 0.2, 'the grown-ups\' task covers the menu');
    assert.equal(gated.context.pages().length, 1, 'no tab before the task is solved');
    assertNoErrors(gated);
  } finally {
    await gated.close();
  }

  // With the task switched off (a test setting) the tap passes the gate at once.
  const game = await Game.open(browser, server.url, 'desktop', '?settings=nogate_settings.yaml');
  try {
    await game.line(LEFT_LOADING, 15000);
    await game.page.waitForTimeout(500);
    const opened = game.context.waitForEvent('page', { timeout: 5000 });
    await game.tap(...PRIVACY);
    const tab = await opened;
    await tab.waitForLoadState();
    assert.equal(tab.url(), `${server.url}privacy.html`);
    assert.equal(await tab.evaluate(() => window.opener), null);
    assertNoErrors(game);
  } finally {
    await game.close();
  }
});

test('settings come only from a file beside the page', async () => {
  const game = await Game.open(browser, server.url, 'desktop', '?settings=http://example.org/evil.yaml');
  try {
    await game.line(/^first frame drawn after/);
    assert.ok(game.lines.some((l) => l.startsWith('little metro: settings must be a file name beside the page')));
    assertNoErrors(game);
  } finally {
    await game.close();
  }
});

test('the promotion document is fetched through the browser; a broken one stores nothing', async () => {
  for (const [doc, stored] of [['promo', true], ['broken', false]]) {
    const game = await Game.open(browser, server.url, 'desktop', `?settings=${doc}_settings.yaml`);
    try {
      await game.line(LEFT_LOADING, 15000);
      if (!stored) await game.line(/^configuration: the document does not parse; nothing stored$/);
      await game.page.waitForFunction(() => Module.metroSaved(), null, { timeout: 5000 });
      const file = await game.page.evaluate(() => {
        try {
          return Module.FS.readFile('/prefs/preferences.store', { encoding: 'utf8' });
        } catch {
          return '';
        }
      });
      assert.equal(/^s Game1Url /m.test(file), stored, file);
      assertNoErrors(game);
    } finally {
      await game.close();
    }
  }
});
