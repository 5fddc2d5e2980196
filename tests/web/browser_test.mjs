#!/usr/bin/env node
// The browser game in headless Chromium, driven over its DevTools protocol and served from the web
// build's folder on 127.0.0.1:
//   - Level 1 is drawn as the native --screenshot draws it (within the tolerance below), upright,
//     on a phone and sideways;
//   - on a phone-sized page (412 x 915 at pixel ratio 2.625, touch, a phone's user agent), by
//     touch events alone: the first visit shows its loading view and says what it fetched, Level 1
//     is solved by a tap and the completion panel's Next leads on, the page rests while nothing
//     moves, a cancelled touch and a second finger do no harm, one level of every mechanism is
//     solved from its own solution, the level list is scrolled and a level opened from it, the back
//     gesture is "back", the help panel's hint is bought with a video that plays out (one closed
//     early gives nothing), and quitting leaves the tab or rests on its goodbye;
//   - after the server is gone a reload plays on from the service worker's copy with the progress
//     kept, and a changed build on a server that sends Last-Modified only reaches the player.
//   browser_test.mjs BUILD_WEB NATIVE_SEASONS SCRATCH
import { spawnSync } from 'node:child_process';
import { cpSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { serve } from '../../scripts/serve-web.mjs';
import { Browser, evaluate, sleep, until } from './lib/browser.mjs';
import { firstOfEach, level } from './lib/levels.mjs';
import { helps } from './lib/helps.mjs';
import { lighthouse } from './lib/lighthouse.mjs';
import { compare, decodePng } from './lib/png.mjs';
import { Fingers, asPhone, inScene, locate, phone, play, shown, solve } from './lib/touch.mjs';

const [buildWeb, nativeSeasons, scratch] = process.argv.slice(2).map((a) => resolve(a));
// A pixel differs when a channel is off by more than kChannel (of 255): edges that the two
// rasterisers antialias differently and text hinting. At most kShare of the pixels may differ.
const kChannel = 48, kShare = 0.01;
const sizes = [
  { name: '1080x2400', width: 360, height: 800, ratio: 3 },
  // Sideways: the view in a centred column, the backdrop carried on to the edges.
  { name: '960x540', width: 960, height: 540, ratio: 1 },
  { name: '540x960', width: 540, height: 960, ratio: 1 },
];
const storeKey = 'seasons:/seasons/settings.json';
const storeJs = `JSON.parse(localStorage.getItem(${JSON.stringify(storeKey)}) || '{}')`;
let failures = 0;
const check = (ok, what) => {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
};
const figure = (what) => console.log('     ' + what);

async function screenshot(page) {
  const { data } = await page('Page.captureScreenshot', { format: 'png' });
  return Buffer.from(data, 'base64');
}

function nativeShot(size, script = 'tests/frontend/screenshot.play', name = size.name) {
  const w = size.width * size.ratio, h = size.height * size.ratio;
  const out = join(scratch, `native-${name}.png`);
  const r = spawnSync(nativeSeasons, ['--headless', '--script', script,
    '--data-dir', join(scratch, `native-data-${name}`), '--screenshot', out,
    '--size', `${w}x${h}`], { encoding: 'utf8', env: { ...process.env, DISPLAY: '', WAYLAND_DISPLAY: '' } });
  if (r.status !== 0) throw new Error('native screenshot failed: ' + r.stdout + r.stderr);
  return readFileSync(out);
}

// The page at the start of level `n`, as a player who has reached it finds it.
async function atLevel(page, n) {
  await evaluate(page, `localStorage.setItem(${JSON.stringify(storeKey)},
    JSON.stringify({ FirstOpen: 1, LevelReached: ${n} })); location.reload()`).catch(() => {});
  await until(page, inScene('Level' + n), 'Level ' + n);
}

// The page `ms` after now and at rest: nothing drawn for a while, the page resting.
async function settled(page, ms) {
  await sleep(ms);
  await until(page, `new Promise((done) => { const s = Seasons.state();
    setTimeout(() => { const t = Seasons.state(); done(t.drawn === s.drawn && t.rests > s.rests); }, 300); })`,
  'the page to come to rest', 15000);
}

// A level solved from its own solution, and what drawing its solved moment cost the page: the
// frames a second drawn, the time a frame's list took to draw and the share of the canvas drawn
// again each frame.
async function solveMeasured(page, n) {
  const before = await evaluate(page, 'Seasons.state()');
  const fps = await solve(page, n, level(n).solution);
  const after = await evaluate(page, 'Seasons.state()');
  const frames = Math.max(1, after.drawn - before.drawn);
  const canvas = after.view.pxW * after.view.pxH;
  return `${fps.toFixed(0)} frames a second drawn, ` +
    `${((after.drawMs - before.drawMs) / frames).toFixed(1)} ms a frame to draw its list, ` +
    `${((100 * (after.painted - before.painted)) / frames / canvas).toFixed(0)}% of the canvas ` +
    `drawn again a frame, ${after.layers} picture(s) as layers under it`;
}

// The share of the main thread's time spent on tasks over 3 s.
async function busyShare(page) {
  await page('Performance.enable');
  const busy = async () => (await page('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const t0 = await busy(), w0 = Date.now();
  await sleep(3000);
  return (await busy() - t0) / ((Date.now() - w0) / 1000);
}

// A back gesture: the browser goes back one entry of the tab's history.
async function backGesture(page) {
  const { currentIndex, entries } = await page('Page.getNavigationHistory');
  await page('Page.navigateToHistoryEntry', { entryId: entries[currentIndex - 1].id });
}

// ---- Level 1 against the native picture of the same frame (start-up, 2.5 s).
async function matchesNative(browser, url) {
  for (const size of sizes) {
    const page = await browser.page();
    await page('Emulation.setDeviceMetricsOverride', { width: size.width, height: size.height,
      deviceScaleFactor: size.ratio, mobile: true });
    await page('Page.navigate', { url });
    await until(page, inScene('Level1'), 'Level 1');
    // Past the level's own opening moves, as the native frame is (2.5 s), and at rest.
    await settled(page, 2500);
    // The page's own buttons and hints are not the game's frame.
    await evaluate(page, `document.getElementById("full").hidden = true;
      document.getElementById("turn").style.visibility = "hidden"`);
    const shot = await screenshot(page);
    writeFileSync(join(scratch, `browser-${size.name}.png`), shot);
    const d = compare(decodePng(shot), decodePng(nativeShot(size)), kChannel);
    check(d.share <= kShare, `Level 1 at ${size.name}: ${(100 * d.share).toFixed(2)}% of the ` +
      `pixels differ (at most ${100 * kShare}%), mean difference ${d.mean.toFixed(2)} ${d.note}`);
    if (size === sizes[0]) {
      // Solved and at rest: the completion panel over the season's backdrop, which the page
      // draws as a layer under its canvas, and the canvas drawn only where the frames changed.
      const dot = await locate(page, '/Board/Dot1');
      for (const type of ['mousePressed', 'mouseReleased']) {
        await page('Input.dispatchMouseEvent', { type, x: dot.x, y: dot.y, button: 'left', clickCount: 1 });
        await sleep(50);
      }
      await until(page, shown('/Chrome/CompletePanel'), "Level 1's completion panel", 10000);
      await settled(page, 4000);
      const solvedShot = await screenshot(page);
      writeFileSync(join(scratch, `browser-solved-${size.name}.png`), solvedShot);
      const e = compare(decodePng(solvedShot), decodePng(nativeShot(size, 'tests/web/solved.play',
        `solved-${size.name}`)), kChannel);
      check(e.share <= kShare, `Level 1 solved at ${size.name}: ${(100 * e.share).toFixed(2)}% of ` +
        `the pixels differ (at most ${100 * kShare}%), mean difference ${e.mean.toFixed(2)} ${e.note}`);
    }
    await browser.send('Target.disposeBrowserContext', { browserContextId: page.contextId });
  }
}

// ---- A first visit on a phone, then Level 1 and 2 by touch, the page at rest, the worker's copy.
async function firstVisit(browser, url) {
  const page = await browser.page();
  await asPhone(page);
  await page('Network.enable');
  let bytes = 0, firstFrameBytes = 0;
  page.on('Network.loadingFinished', (p) => { bytes += p.encodedDataLength; });
  await page('Page.navigate', { url });
  await until(page, 'getComputedStyle(document.getElementById("loading")).display === "flex"',
    'the loading view', 10000);
  check(true, 'the loading view is on the page before the game');
  await until(page, 'Seasons.state().drawn > 0', 'the first game frame');
  firstFrameBytes = bytes;
  const loaded = await evaluate(page, `(() => { const s = Seasons.state(); return { shown:
    getComputedStyle(document.getElementById("loading")).display, fetched: s.fetched,
    total: s.total, ms: s.firstFrameMs }; })()`);
  check(loaded.shown === 'none' && loaded.fetched === loaded.total,
    `the loading view goes with the first frame, its bar full (${loaded.fetched} of ${loaded.total} bytes)`);
  figure(`first visit: ${(firstFrameBytes / 1024).toFixed(0)} KB transferred before the first ` +
    `game frame, at ${loaded.ms.toFixed(0)} ms here (no throttling)`);
  await until(page, inScene('Level1'), 'Level 1');
  await settled(page, 1500);

  // The sounds are made while the page is idle after its first frame, not before it.
  check(await evaluate(page, 'Module._seasons_prepare_sound() === 0'),
    'every sound made while the page was idle, before the first tap');

  // Level 1 by a still tap; the first release starts the sound; Next leads to Level 2.
  const ending = await solveMeasured(page, 1);
  check(true, 'Level 1 solved by a tap: the completion panel is shown');
  figure(`the solved moment: ${ending}`);
  await until(page, 'Seasons.state().audio === "running"', 'the sound to start', 10000);
  check(true, 'the first release started the sound');
  check((await evaluate(page, storeJs)).LevelReached === 2, 'progress stored: LevelReached 2');
  // Drawn only where the frames changed, the canvas shows what drawing it whole shows.
  await settled(page, 1500);
  const partly = decodePng(await screenshot(page));
  await evaluate(page, 'dispatchEvent(new Event("resize"))');  // the page draws it all again
  await settled(page, 500);
  const whole = compare(partly, decodePng(await screenshot(page)), 2);
  check(whole.share === 0, `the solved level drawn a part at a time, then whole: ${whole.share === 0 ?
    'the same picture' : (100 * whole.share).toFixed(2) + '% of the pixels differ'}`);
  const fingers = new Fingers(page);
  await fingers.tap(await locate(page, '/Chrome/CompletePanel/NextButton'));
  await until(page, inScene('Level2'), 'Level 2 after Next', 10000);
  check(true, "the completion panel's Next, tapped, opens Level 2");

  // At rest: while nothing moves the page steps only at the game's beat; a moving finger steps
  // it at the game's rate and no faster.
  await settled(page, 1500);
  const still = await evaluate(page, `new Promise((done) => { const s = Seasons.state().stepped;
    setTimeout(() => done(Seasons.state().stepped - s), 2000); })`);
  check(still <= 5, `at rest: ${still} steps in 2 s with nothing moving (a beat of one a second)`);
  const blank = { x: phone.width / 2, y: phone.height - 40 };
  await fingers.start(blank);
  const before = await evaluate(page, 'Seasons.state().stepped');
  const until1s = Date.now() + 1000;
  for (let i = 0; Date.now() < until1s; i++) await fingers.move({ x: blank.x + (i % 2), y: blank.y });
  const moving = (await evaluate(page, 'Seasons.state().stepped')) - before;
  await fingers.end();
  check(moving >= 30 && moving <= 62, `a moving finger: ${moving} steps in a second (the game's rate is 60)`);
  await page('Emulation.setCPUThrottlingRate', { rate: 4 });
  await sleep(1500);
  await page('Performance.enable');
  figure(`at rest with the CPU slowed 4x, the music playing: the main thread busy ` +
    `${(100 * await busyShare(page)).toFixed(2)}% of the time`);
  await page('Emulation.setCPUThrottlingRate', { rate: 1 });

  // A touch the browser cancels (a system gesture took it) clicks nothing: the chrome's home
  // button under it stays unpressed. Then two fingers: the first plays, the second is ignored.
  await fingers.start(await locate(page, '/Chrome/MenuButton'));
  await fingers.cancel();
  await sleep(1500);
  check(await evaluate(page, inScene('Level2')), 'a cancelled touch on the home button leaves the level alone');
  const [first, second] = level(2).solution;
  const dot = await locate(page, first.split(' ')[1]);
  await fingers.start(dot, 1);
  await fingers.start(blank, 2);
  await fingers.end(2);
  await fingers.end(1);
  await play(page, fingers, second);
  await until(page, shown('/Chrome/CompletePanel'), "Level 2's completion panel", 10000);
  check(true, 'Level 2 solved with a second finger down on the glass: the first finger plays');

  // Offline: every file kept by the service worker, the server gone, a reload.
  await until(page, `navigator.serviceWorker.ready.then(() => caches.keys())
    .then((k) => Promise.all(k.map((n) => caches.open(n).then((c) => c.keys()))))
    .then((all) => all.some((keys) => keys.some((r) => r.url.includes('game.wasm'))))`,
  'the service worker to keep the files');
  // The test's own browser context is a private one; that alone is not the page's doing.
  const errors = (await page('Page.getInstallabilityErrors')).installabilityErrors
    .filter((e) => e.errorId !== 'in-incognito');
  check(errors.length === 0, 'installable: ' + (errors.map((e) => e.errorId).join(', ') || 'yes'));
  return page;
}

async function offline(page) {
  await page('Page.reload', { ignoreCache: false });
  await until(page, inScene('Level3'), 'Level 3 after the reload, offline', 30000);
  check((await evaluate(page, storeJs)).LevelReached === 3, 'offline reload: starts in Level 3 with the progress kept');
}

// ---- One level of every mechanism, by touch, from its own solution.
async function everyMechanism(browser, url) {
  const page = await browser.page();
  await asPhone(page);
  await page('Page.navigate', { url });
  await until(page, 'Seasons.state().ready', 'the game');
  let played = 0;
  for (const l of firstOfEach()) {
    await atLevel(page, l.n);
    played++;
    await settled(page, 500);
    if (played === 1) {  // no release yet: no sound
      await page('Emulation.setCPUThrottlingRate', { rate: 4 });
      await sleep(1500);
      figure(`at rest with the CPU slowed 4x, no sound yet: the main thread busy ` +
        `${(100 * await busyShare(page)).toFixed(2)}% of the time`);
      await page('Emulation.setCPUThrottlingRate', { rate: 1 });
    }
    // One ending with the CPU slowed 4x, as on a low-end phone.
    const slow = played === 2;
    if (slow) await page('Emulation.setCPUThrottlingRate', { rate: 4 });
    try {
      const ending = await solveMeasured(page, l.n);
      check(true, `${l.mechanism}: Level ${l.n} solved by touch (${l.solution.length} moves)`);
      if (slow) figure(`the solved moment with the CPU slowed 4x: ${ending}`);
    } catch (e) {
      check(false, `${l.mechanism}: Level ${l.n} by touch: ${e.message}`);
    }
    if (slow) await page('Emulation.setCPUThrottlingRate', { rate: 1 });
  }
  return page;
}

// ---- The menus by touch: home, the season map, a list scrolled by a drag, a level from it, the
// back gesture, and the quit question's Quit.
async function menus(page) {
  await atLevel(page, 26);
  const fingers = new Fingers(page);
  await sleep(1200);
  await fingers.tap(await locate(page, '/Chrome/MenuButton'));
  await until(page, inScene('MainScene'), 'the main menu after the home button', 10000);
  await sleep(1200);
  await fingers.tap(await locate(page, '/UI/SeasonsButton'));
  await until(page, inScene('Levels'), 'the season map', 10000);
  await sleep(1200);
  // Spring is completed: its card opens its list, which centres on its last button; level 3 is
  // scrolled out of its window, and two drags down (between two columns) bring it back.
  await fingers.tap(await locate(page, '/UI/Spring'));
  await until(page, inScene('LevelsSpring'), "Spring's level list", 10000);
  await sleep(2400);
  for (let drag = 0; drag < 2; drag++) {
    for (const line of ['press -7.8 30', 'move -7.8 20', 'move -7.8 10', 'move -7.8 0',
      'move -7.8 -10', 'move -7.8 -20', 'release']) await play(page, fingers, line);
  }
  await sleep(600);
  await fingers.tap(await locate(page, '/UI/List/Window/Content/3'));
  await until(page, inScene('Level3'), 'Level 3 from the scrolled list', 10000);
  check(true, "the level list, scrolled by a drag, opens Level 3 from a tap");
  await sleep(1200);
  await backGesture(page);
  await until(page, inScene('MainScene'), 'the main menu after the back gesture', 10000);
  check(true, 'the back gesture leaves the level for the main menu');
}

// Quitting from the main menu: back, then the quit question's Quit, by touch.
async function quit(page) {
  await until(page, inScene('MainScene'), 'the main menu');
  await sleep(1200);
  const fingers = new Fingers(page);
  await fingers.tap({ x: 4, y: 4 });  // the first release: the page now keeps its back entry
  await backGesture(page);
  await until(page, shown('/UI/QuitPanel/Card/QuitButton'), 'the quit question', 10000);
  await settled(page, 1500);  // the card has popped in
  await fingers.tap(await locate(page, '/UI/QuitPanel/Card/QuitButton'));
}

async function quitting(browser, url) {
  // The game as the tab's first page: nothing to go back to, so the goodbye; a tap starts again.
  const { browserContextId } = await browser.send('Target.createBrowserContext');
  const page = await browser.pageIn(browserContextId, url);
  await asPhone(page);
  await until(page, inScene('Level1'), 'Level 1');
  await evaluate(page, `localStorage.setItem(${JSON.stringify(storeKey)}, '{"FirstOpen":1,"LevelReached":4}')`);
  await new Fingers(page).tap(await locate(page, '/Chrome/MenuButton'));
  await until(page, inScene('MainScene'), 'the main menu', 10000);
  // A slow phone: the frame that shows the goodbye comes before the click that ends the tap on
  // Quit, and that click must not start the game again.
  await page('Emulation.setCPUThrottlingRate', { rate: 6 });
  await quit(page);
  await until(page, 'getComputedStyle(document.getElementById("bye")).display === "flex"',
    'the goodbye', 8000);
  await sleep(1500);
  await page('Emulation.setCPUThrottlingRate', { rate: 1 });
  check(await evaluate(page, 'getComputedStyle(document.getElementById("bye")).display === "flex"'),
    'the tap on Quit does not also start the game again from the goodbye');
  const resting = await evaluate(page, `new Promise((done) => { const s = Seasons.state().stepped;
    setTimeout(() => done(Seasons.state().stepped === s), 500); })`);
  check(resting, 'quit as the first page of its tab: "see you soon", and the page rests');
  await new Fingers(page).tap({ x: phone.width / 2, y: phone.height / 2 });
  await until(page, inScene('Level4'), 'the game again after a tap on the goodbye', 20000);
  check(true, 'a tap on the goodbye starts the game again, where the player was');

  // The game opened from another page: quitting goes back there.
  const other = await browser.pageIn(browserContextId);
  await asPhone(other);
  await other('Page.navigate', { url: url + 'icon.svg' });
  await sleep(500);
  await other('Page.navigate', { url });
  await until(other, inScene('Level4'), 'Level 4');
  await new Fingers(other).tap(await locate(other, '/Chrome/MenuButton'));
  await until(other, inScene('MainScene'), 'the main menu', 10000);
  await quit(other);
  const end = Date.now() + 5000;
  let left = '';
  while (Date.now() < end && !left.endsWith('icon.svg')) {
    const { currentIndex, entries } = await other('Page.getNavigationHistory');
    left = entries[currentIndex].url;
    await sleep(100);
  }
  check(left.endsWith('icon.svg'), 'quit from a game opened from another page goes back to it: ' + left);
}

// ---- Storage the browser will not give: refused to the page (blocked) or full. The game says
// which on the completion panel, and a save that failed for want of space is tried again and
// kept once space is back.
const kBlocked = `Object.defineProperty(window, 'localStorage', { get() {
  throw new DOMException('storage is off for this page', 'SecurityError'); } });`;
const kFull = `self.storageFull = true;
  const set = Storage.prototype.setItem;
  Storage.prototype.setItem = function (k, v) {
    if (self.storageFull) throw new DOMException('the quota is reached', 'QuotaExceededError');
    return set.call(this, k, v);
  };`;
// The texts of the frame's list, as the page drew it last.
const drawnTexts = `new Promise((done) => { const frame = Module._seasons_frame;
  Module._seasons_redraw();
  Module._seasons_frame = (...a) => { const p = frame(...a); if (!p) return p;
    Module._seasons_frame = frame;
    done(JSON.parse(Module.UTF8ToString(p)).items.filter((i) => i[0] === 2).map((i) => i[2]));
    return p; }; })`;
async function storage(browser, url) {
  const said = {};
  for (const [name, script, state] of [['blocked', kBlocked, 3], ['full', kFull, 2]]) {
    const { browserContextId } = await browser.send('Target.createBrowserContext');
    const page = await browser.pageIn(browserContextId);
    await asPhone(page);
    await page('Page.addScriptToEvaluateOnNewDocument', { source: script });
    await page('Page.navigate', { url });
    await until(page, inScene('Level1'), 'Level 1');
    await settled(page, 1000);
    await solve(page, 1, level(1).solution);
    await until(page, `Module._seasons_store_state() === ${state}`, `the store to say ${name}`, 5000);
    const texts = await evaluate(page, drawnTexts);
    said[name] = texts.find((t) => /progress/i.test(t)) || '';
    check(said[name] !== '', `storage ${name}: the completion panel says "${said[name]}"`);
    if (name === 'full') {
      await evaluate(page, 'self.storageFull = false');
      await until(page, `${storeJs}.LevelReached === 2`, 'the save to be tried again', 15000);
      check(await evaluate(page, 'Module._seasons_store_state() === 0'),
        'storage full, then space again: the failed save is tried again and kept');
    }
    await browser.send('Target.disposeBrowserContext', { browserContextId });
  }
  check(said.blocked !== said.full, 'blocked and full are told apart');
}

// ---- An update on a host that sends Last-Modified only (browsers then cache by their own
// guess): a returning player's reloads bring the new build, not the cached old one.
async function update(browser) {
  const site = join(scratch, 'site');
  rmSync(site, { recursive: true, force: true });
  for (const f of ['index.html', 'seasons.js', 'audio.js', 'sw.js', 'manifest.webmanifest',
    'icon.svg', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'game.js', 'game.wasm',
    'game.data', 'fonts', 'assets']) cpSync(join(buildWeb, f), join(site, f), { recursive: true });
  // Old files: a browser's guess keeps such a file fresh for a tenth of its age (hours here).
  const old = new Date(Date.now() - 30 * 86400e3);
  spawnSync('find', [site, '-exec', 'touch', '-d', old.toISOString(), '{}', '+']);
  const server = await serve(site, 0, { caching: 'last-modified' });
  const url = `http://127.0.0.1:${server.address().port}/`;
  try {
    const page = await browser.page();
    await page('Page.navigate', { url });
    await until(page, `navigator.serviceWorker.ready.then((r) => !!r.active)`, 'the service worker');
    await until(page, inScene('Level1'), 'Level 1');
    // The next build: a changed page and a worker of a new version, as scripts/build-web writes.
    const index = readFileSync(join(site, 'index.html'), 'utf8');
    writeFileSync(join(site, 'index.html'), index.replace('<title>Seasons</title>',
      '<title>Seasons</title><meta name="build" content="next">'));
    const sw = readFileSync(join(site, 'sw.js'), 'utf8');
    writeFileSync(join(site, 'sw.js'), sw.replace(/const VERSION = '[^']*'/, "const VERSION = 'next'"));
    for (const f of ['index.html.br', 'index.html.gz', 'sw.js.br', 'sw.js.gz']) rmSync(join(site, f), { force: true });
    // The reload finds the new worker, which fetches the new build and replaces the old set.
    await page('Page.reload', { ignoreCache: false });
    await until(page, `caches.keys().then((k) => k.length === 1 && k[0] === 'seasons-next')`,
      "the new version's files", 90000);
    await page('Page.reload', { ignoreCache: false });
    await until(page, 'document.readyState === "complete"', 'the reload');
    const seen = await evaluate(page, 'document.querySelector(\'meta[name="build"]\') !== null');
    check(seen, 'an update on a host that sends Last-Modified only reaches the player after a reload');
  } finally {
    server.close();
  }
}

async function main() {
  rmSync(scratch, { recursive: true, force: true });
  mkdirSync(scratch, { recursive: true });
  let server = await serve(buildWeb, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await Browser.launch(join(scratch, 'profile'));
  // Each part's time, for keeping the whole under ctest's limit on a small machine.
  let mark = Date.now();
  const took = (part) => {
    figure(`(${part}: ${((Date.now() - mark) / 1000).toFixed(0)} s)`);
    mark = Date.now();
  };
  try {
    await matchesNative(browser, url);
    took('the native pictures');
    const page = await firstVisit(browser, url);
    await new Promise((done) => server.close(done));
    server = null;
    await offline(page);
    took('the first visit');
    server = await serve(buildWeb, 0);
    const url2 = `http://127.0.0.1:${server.address().port}/`;
    const played = await everyMechanism(browser, url2);
    took('every mechanism');
    await menus(played);
    await atLevel(played, 2);
    await sleep(1200);
    await helps(played, check);
    took('the help panel');
    await quitting(browser, url2);
    took('the menus and quitting');
    await storage(browser, url2);
    await update(browser);
    took('storage and the update');
    const lh = await lighthouse(url2);
    if (!lh) {
      figure('Lighthouse: not installed (npm ci), no figures');
    } else {
      figure(`Lighthouse ${lh.version}, mobile, the network and CPU slowed by the DevTools ` +
        `protocol (150 ms, 1.6 Mbps, CPU 4x): first paint ${(lh.firstPaint / 1000).toFixed(2)} s, ` +
        `first game frame ${(lh.firstFrame / 1000).toFixed(2)} s, ` +
        `${(lh.beforeFirstFrame / 1024).toFixed(0)} KB transferred before it, ` +
        `${(lh.transferred / 1024).toFixed(0)} KB in all; performance score ${lh.performance}`);
      took('Lighthouse');
    }
  } finally {
    browser.close();
    if (server) server.close();
  }
  console.log(failures ? `browser test: ${failures} failed` : 'browser test: all passed');
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.error('browser test: ' + e.message);
  process.exit(1);
});
