#!/usr/bin/env node
// The browser game in headless Chromium, driven over its DevTools protocol: served from
// build-web/ on 127.0.0.1, Level 1 is drawn as the native --screenshot draws it (within the
// tolerance below), tapping its solution brings the completion panel, after the server is gone a
// reload plays on from the service worker's copy with the progress kept, Escape is "back", and the
// steps keep to the game's rate.
//   browser_test.mjs BUILD_WEB NATIVE_SEASONS SCRATCH
import { spawn, spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { inflateSync } from 'node:zlib';
import { serve } from '../../scripts/serve-web.mjs';

const [buildWeb, nativeSeasons, scratch] = process.argv.slice(2).map((a) => resolve(a));
// A pixel differs when a channel is off by more than kChannel (of 255): edges that the two
// rasterisers antialias differently and text hinting. At most kShare of the pixels may differ.
const kChannel = 48, kShare = 0.01;
// The phone's size first: the last one goes on to solve the level and to play offline.
const sizes = [
  { name: '1080x2400', width: 360, height: 800, ratio: 3 },
  // Sideways: the view in a centred column, the backdrop carried on to the edges.
  { name: '960x540', width: 960, height: 540, ratio: 1 },
  { name: '540x960', width: 540, height: 960, ratio: 1 },
];
const solution = JSON.parse(readFileSync('assets/scenes/Level1.json', 'utf8')).solution;
let failures = 0;
const check = (ok, what) => {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- PNG: 8-bit RGB or RGBA, not interlaced (what Chromium and the native screenshot write).
function decodePng(buf) {
  let at = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at), kind = buf.toString('latin1', at + 4, at + 8);
    const body = buf.subarray(at + 8, at + 8 + len);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      type = body[9];
      if (body[8] !== 8 || (type !== 2 && type !== 6) || body[12] !== 0)
        throw new Error('unsupported PNG');
    } else if (kind === 'IDAT') idat.push(body);
    at += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const raw = inflateSync(Buffer.concat(idat));
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride), line = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)], src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let v = src[i];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) out[(y * width + x) * 4 + k] = line[x * bpp + k];
      out[(y * width + x) * 4 + 3] = bpp === 4 ? line[x * bpp + 3] : 255;
    }
    [prev, line] = [line, prev];
  }
  return { width, height, data: out };
}

function compare(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return { share: 1, mean: 255, note: `${a.width}x${a.height} against ${b.width}x${b.height}` };
  let differ = 0, sum = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let k = 0; k < 3; k++) {
      const d = Math.abs(a.data[i + k] - b.data[i + k]);
      sum += d;
      if (d > worst) worst = d;
    }
    if (worst > kChannel) differ++;
  }
  const n = a.width * a.height;
  return { share: differ / n, mean: sum / (3 * n), note: '' };
}

// ---- The DevTools protocol, one session per page.
class Browser {
  // The protocol over a pipe (--remote-debugging-pipe): messages in on the browser's fd 3, out on
  // its fd 4, each JSON text ended by a NUL. No WebSocket and no port are needed.
  static async launch(profile) {
    const proc = spawn('chromium', [
      '--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run',
      '--no-default-browser-check', '--disable-extensions', '--mute-audio',
      '--autoplay-policy=no-user-gesture-required', '--remote-debugging-pipe',
      `--user-data-dir=${profile}`, 'about:blank'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    let errors = '';
    proc.stderr.on('data', (d) => { errors = (errors + d).slice(-4000); });
    const b = new Browser(proc);
    const started = new Promise((done, fail) => {
      proc.on('exit', (code) => fail(new Error(`chromium exited (${code}): ${errors}`)));
      b.send('Browser.getVersion').then(done, fail);
    });
    const timeout = new Promise((_, fail) =>
      setTimeout(() => fail(new Error('chromium did not answer: ' + errors)), 30000).unref());
    await Promise.race([started, timeout]);
    return b;
  }
  constructor(proc) {
    this.proc = proc;
    this.id = 0;
    this.waiting = new Map();
    let pending = Buffer.alloc(0);
    proc.stdio[4].on('data', (chunk) => {
      pending = Buffer.concat([pending, chunk]);
      for (let end = pending.indexOf(0); end >= 0; end = pending.indexOf(0)) {
        const msg = JSON.parse(pending.subarray(0, end).toString('utf8'));
        pending = pending.subarray(end + 1);
        const w = this.waiting.get(msg.id);
        if (!w) continue;
        this.waiting.delete(msg.id);
        if (msg.error) w.fail(new Error(JSON.stringify(msg.error)));
        else w.done(msg.result);
      }
    });
  }
  send(method, params = {}, sessionId) {
    const id = ++this.id;
    this.proc.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((done, fail) => this.waiting.set(id, { done, fail }));
  }
  // A page in a browser context of its own (its own storage and service workers).
  async page() {
    const { browserContextId } = await this.send('Target.createBrowserContext');
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank', browserContextId });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = (method, params) => this.send(method, params, sessionId);
    await page('Page.enable');
    await page('Runtime.enable');
    return page;
  }
  close() {
    this.proc.stdio[3].end();
    this.proc.kill();
  }
}

async function evaluate(page, expression) {
  const r = await page('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
  if (r.exceptionDetails) throw new Error(expression + ': ' + JSON.stringify(r.exceptionDetails));
  return r.result.value;
}

async function until(page, expression, what, ms = 30000) {
  const end = Date.now() + ms;
  for (;;) {
    try {
      if (await evaluate(page, expression)) return true;
    } catch { /* the page is still loading */ }
    if (Date.now() > end) {
      let state = '';
      try { state = JSON.stringify(await evaluate(page, 'Seasons.state()')); } catch { /* none */ }
      throw new Error(`timed out waiting for ${what} ${state}`);
    }
    await sleep(100);
  }
}

const inScene = (name) => `Seasons.state().ready && Seasons.state().scene === ${JSON.stringify(name)}`;
const storeJs = 'localStorage.getItem("seasons:/seasons/settings.json")';

// A tap on an object of the scene, where the game says it is, as a touch of the screen.
async function tapObject(page, path) {
  const at = await evaluate(page, `(() => {
    const p = Module.ccall('seasons_locate', 'number', ['string'], [${JSON.stringify(path)}]) >> 2;
    if (!p) return null;
    const v = Seasons.state().view, f = Module.HEAPF32;
    return { x: f[p] / v.ratio, y: f[p + 1] / v.ratio };
  })()`);
  if (!at) throw new Error('no object at ' + path);
  const point = [{ x: at.x, y: at.y, id: 1 }];
  await page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
  await sleep(50);
  await page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function screenshot(page) {
  const { data } = await page('Page.captureScreenshot', { format: 'png' });
  return Buffer.from(data, 'base64');
}

function nativeShot(size) {
  const w = size.width * size.ratio, h = size.height * size.ratio;
  const out = join(scratch, `native-${size.name}.png`);
  const r = spawnSync(nativeSeasons, ['--headless', '--script', 'tests/frontend/screenshot.play',
    '--data-dir', join(scratch, `native-data-${size.name}`), '--screenshot', out,
    '--size', `${w}x${h}`], { encoding: 'utf8', env: { ...process.env, DISPLAY: '', WAYLAND_DISPLAY: '' } });
  if (r.status !== 0) throw new Error('native screenshot failed: ' + r.stdout + r.stderr);
  return readFileSync(out);
}

async function main() {
  rmSync(scratch, { recursive: true, force: true });
  mkdirSync(scratch, { recursive: true });
  let server = await serve(buildWeb, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await Browser.launch(join(scratch, 'profile'));
  try {
    // Level 1 at each size against the native picture of the same frame (start-up, 1.5 s).
    for (const size of sizes) {
      const page = await browser.page();
      await page('Emulation.setDeviceMetricsOverride', { width: size.width, height: size.height,
        deviceScaleFactor: size.ratio, mobile: true });
      await page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
      await page('Page.navigate', { url });
      await until(page, inScene('Level1'), 'Level 1');
      // Past the level's own opening moves, as the native frame is: 2.5 s of game steps at 60.
      await until(page, 'Seasons.state().stepped >= 150', 'the level to settle');
      // The page's own buttons and hints are not the game's frame.
      await evaluate(page, `document.getElementById("full").hidden = true;
        document.getElementById("turn").style.visibility = "hidden"`);
      const shot = await screenshot(page);
      writeFileSync(join(scratch, `browser-${size.name}.png`), shot);
      const d = compare(decodePng(shot), decodePng(nativeShot(size)));
      check(d.share <= kShare, `Level 1 at ${size.name}: ${(100 * d.share).toFixed(2)}% of the ` +
        `pixels differ (at most ${100 * kShare}%), mean difference ${d.mean.toFixed(2)} ${d.note}`);
      if (size !== sizes[sizes.length - 1]) continue;

      // The solution, tapped; the completion panel follows.
      for (const line of solution) {
        const [command, path] = line.split(' ');
        if (command !== 'tap') throw new Error('the browser test taps only: ' + line);
        await tapObject(page, path);
        await sleep(200);
      }
      await until(page, `(() => { const p = Module.ccall('seasons_locate', 'number', ['string'],
        ['/Chrome/CompletePanel']) >> 2; return p && Module.HEAPF32[p + 2] === 1; })()`,
        'the completion panel', 10000);
      check(true, 'Level 1 solved by taps: the completion panel is shown');
      await until(page, 'Seasons.state().audio === "running"', 'the sound to start', 10000);
      check(true, 'the first tap started the sound');
      const stored = JSON.parse(await evaluate(page, storeJs) || '{}');
      check(stored.LevelReached === 2, `progress stored: LevelReached ${stored.LevelReached}`);

      // Offline: every file kept by the service worker, the server gone, a reload.
      await until(page, `navigator.serviceWorker.ready.then(() => caches.keys())
        .then((k) => Promise.all(k.map((n) => caches.open(n).then((c) => c.keys()))))
        .then((all) => all.some((keys) => keys.some((r) => r.url.endsWith('game.wasm'))))`,
      'the service worker to keep the files');
      // The test's own browser context is a private one; that alone is not the page's doing.
      const errors = (await page('Page.getInstallabilityErrors')).installabilityErrors
        .filter((e) => e.errorId !== 'in-incognito');
      check(errors.length === 0, 'installable: ' + (errors.map((e) => e.errorId).join(', ') || 'yes'));
      await new Promise((done) => server.close(done));
      server = null;
      await page('Page.reload', { ignoreCache: false });
      await until(page, inScene('Level2'), 'Level 2 after the reload, offline', 30000);
      const kept = JSON.parse(await evaluate(page, storeJs) || '{}');
      check(kept.LevelReached === 2, 'offline reload: starts in Level 2 with the progress kept');
      const frames = await evaluate(page, `new Promise((done) => { const s = Seasons.state().stepped;
        setTimeout(() => done(Seasons.state().stepped - s), 1000); })`);
      // Escape is the game's "back": from the level to the main menu.
      for (const type of ['rawKeyDown', 'keyUp'])
        await page('Input.dispatchKeyEvent', { type, key: 'Escape', code: 'Escape',
          windowsVirtualKeyCode: 27 });
      await until(page, inScene('MainScene'), 'the main menu after Escape', 10000);
      check(true, 'Escape leaves the level for the main menu');
      // Never faster than the game's rate; a loaded machine may fall a little behind.
      check(frames >= 40 && frames <= 62, `paced at the game's rate: ${frames} steps in a second`);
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
