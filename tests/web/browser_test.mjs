// The web build as a player meets it, in a real browser: the page loads without an
// error, the first frame comes quickly, a tap on play reaches the map (mouse, and a
// finger on a landscape phone, and on a portrait one once it is turned), Escape is the back key, sound starts
// with the first touch, the autoplay finishes every built station and the unlocks it
// earned are still there after a reload, the promotion document is fetched through the
// browser.
//   usage: node --test browser_test.mjs   (BUILD_DIR: the web build, default build-web)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Game, changed, colours, forward, launch, promoServer, serve } from './harness.mjs';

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

for (const shape of ['desktop', 'phone portrait', 'phone landscape']) {
  test(`${shape}: loads, first frame within 2 s, play reaches the map`, async () => {
    const game = await Game.open(browser, server.url, shape);
    try {
      const ms = await firstFrame(game);
      assert.ok(ms < 2000, `first frame after ${ms} ms of the page`);
      if (shape === 'phone portrait') await turnToLandscape(game);
      await playToMap(game);
      // The tap was the first gesture: the browser lets the sound run now.
      await game.page.waitForFunction(() => Module.SDL2?.audioContext?.state === 'running', null, { timeout: 5000 });
      assertNoErrors(game);
    } finally {
      await game.close();
    }
  });
}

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
