#!/usr/bin/env node
// Keyboard play in headless Chromium, on a desktop-sized page with the keyboard the DevTools
// protocol types on: the first arrow on Level 9 shows the focus ring and the controls card (and
// the store remembers it), the card's keys reach the game and not the page (Space scrolls nothing,
// Tab moves no page focus, F1 opens no help), `?` opens the card again, and the level is solved by
// its solution's moves as keys: Left, Space, Space, Right, Enter. Screenshots of the card and the
// ring are left in SCRATCH.
//   keys_browser.mjs BUILD_WEB SCRATCH
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { serve } from '../../scripts/serve-web.mjs';
import { Browser, evaluate, sleep, until } from './lib/browser.mjs';
import { inScene, shown } from './lib/touch.mjs';

const [buildWeb, scratch] = process.argv.slice(2, 4).map((a) => resolve(a));
const storeKey = 'seasons:/seasons/settings.json';
const store = `JSON.parse(localStorage.getItem(${JSON.stringify(storeKey)}) || '{}')`;
let failures = 0;
const check = (ok, what) => {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
};

// The key as a keyboard types it: its down (with the character it makes) and its up.
const keys = {
  ArrowLeft: { code: 'ArrowLeft', keyCode: 37 }, ArrowRight: { code: 'ArrowRight', keyCode: 39 },
  ' ': { code: 'Space', keyCode: 32, text: ' ' }, Enter: { code: 'Enter', keyCode: 13, text: '\r' },
  Tab: { code: 'Tab', keyCode: 9 }, F1: { code: 'F1', keyCode: 112 },
  '?': { code: 'Slash', keyCode: 191, text: '?', modifiers: 8 },
};
async function press(page, key) {
  const k = keys[key];
  const base = { key, code: k.code, windowsVirtualKeyCode: k.keyCode, modifiers: k.modifiers || 0 };
  await page('Input.dispatchKeyEvent', { type: k.text ? 'keyDown' : 'rawKeyDown', ...base,
    ...(k.text ? { text: k.text } : {}) });
  await page('Input.dispatchKeyEvent', { type: 'keyUp', ...base });
  await sleep(250);
}
async function shot(page, name) {
  const { data } = await page('Page.captureScreenshot', { format: 'png' });
  writeFileSync(join(scratch, name), Buffer.from(data, 'base64'));
}

async function main() {
  rmSync(scratch, { recursive: true, force: true });
  mkdirSync(scratch, { recursive: true });
  const server = await serve(buildWeb, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await Browser.launch(join(scratch, 'profile'));
  try {
    const page = await browser.page();
    await page('Emulation.setDeviceMetricsOverride', { width: 540, height: 960,
      deviceScaleFactor: 1, mobile: false });
    await page('Page.navigate', { url });
    await until(page, 'Seasons.state().ready', 'the game');
    await evaluate(page, `localStorage.setItem(${JSON.stringify(storeKey)},
      JSON.stringify({ FirstOpen: 1, LevelReached: 9 })); location.reload()`).catch(() => {});
    await until(page, inScene('Level9'), 'Level 9');
    await sleep(1200);
    await press(page, 'ArrowRight');
    check(await evaluate(page, shown('/Chrome/KeyPlay/Card')), 'the first arrow shows the card');
    check(await evaluate(page, shown('/Chrome/KeyPlay/Ring')), '... and the focus ring');
    check((await evaluate(page, store)).ControlsCardSeen === 1, 'the store remembers the card');
    await shot(page, 'keys-card.png');
    await press(page, ' ');
    check(!(await evaluate(page, shown('/Chrome/KeyPlay/Card'))), 'Space closes it');
    await press(page, '?');
    check(await evaluate(page, shown('/Chrome/KeyPlay/Card')), '? opens it again');
    await press(page, 'F1');
    check(!(await evaluate(page, shown('/Chrome/KeyPlay/Card'))), 'F1 closes it');
    const page0 = await evaluate(page, '[window.scrollY, document.activeElement.tagName]');
    for (const k of ['ArrowLeft', ' ', ' ', 'ArrowRight']) await press(page, k);
    await shot(page, 'keys-ring.png');
    await press(page, 'Enter');
    await until(page, `${store}.LevelReached === 10`, 'Level 9 solved by keys', 5000)
      .then(() => check(true, 'Level 9 solved by keys alone'))
      .catch(() => check(false, 'Level 9 solved by keys alone'));
    const page1 = await evaluate(page, '[window.scrollY, document.activeElement.tagName]');
    check(JSON.stringify(page0) === JSON.stringify(page1), 'the page neither scrolled nor moved focus');
    await sleep(1500);
    await press(page, 'Enter');
    await until(page, inScene('Level10'), 'Level 10', 5000)
      .then(() => check(true, 'Enter on the completion panel leads on'))
      .catch(() => check(false, 'Enter on the completion panel leads on'));
    await press(page, 'Tab');
    check(await evaluate(page, shown('/Chrome/KeyPlay/Ring')), 'Tab shows the ring on Level 10');
  } finally {
    browser.close();
    server.close();
  }
  console.log(failures ? `keys in the browser: ${failures} failed` : 'keys in the browser: all passed');
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.error('keys in the browser: ' + e.message);
  process.exit(1);
});
