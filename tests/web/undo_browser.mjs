#!/usr/bin/env node
// Undo and redo in the page, by the keys a desktop browser sends: on Level 3, a dot switched by a
// tap is put back by U and by Ctrl+Z and switched again by Shift+U and by Ctrl+Y, each time to the
// picture the page showed before (the same pixels, within the tolerance below); U with nothing to
// undo changes nothing.
//   undo_browser.mjs BUILD_WEB SCRATCH
import { rmSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { serve } from '../../scripts/serve-web.mjs';
import { Browser, evaluate, sleep, until } from './lib/browser.mjs';
import { compare, decodePng } from './lib/png.mjs';
import { Fingers, asPhone, inScene, locate } from './lib/touch.mjs';

const [buildWeb, scratch] = process.argv.slice(2).map((a) => resolve(a));
const storeKey = 'seasons:/seasons/settings.json';
// The same frame drawn twice differs in no pixel; a glide a frame short of its end in a few.
const kChannel = 24, kShare = 0.001;
// Long enough for the dots' slowest glide to come to rest.
const kRestMs = 4000;
let failures = 0;
const check = (ok, what) => {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
};

async function picture(page) {
  const { data } = await page('Page.captureScreenshot', { format: 'png' });
  return decodePng(Buffer.from(data, 'base64'));
}
const same = (a, b) => compare(a, b, kChannel).share <= kShare;

// One key as a desktop browser sends it; modifiers: 2 Ctrl, 8 Shift.
async function key(page, code, modifiers = 0) {
  const k = code.slice(3).toLowerCase();
  const text = modifiers & 8 ? k.toUpperCase() : k;
  await page('Input.dispatchKeyEvent', { type: 'keyDown', code, key: text, modifiers,
    windowsVirtualKeyCode: text.toUpperCase().charCodeAt(0) });
  await page('Input.dispatchKeyEvent', { type: 'keyUp', code, key: text, modifiers,
    windowsVirtualKeyCode: text.toUpperCase().charCodeAt(0) });
  await sleep(kRestMs);
}

rmSync(scratch, { recursive: true, force: true });
const server = await serve(buildWeb, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await Browser.launch(join(scratch, 'profile'));
try {
  const page = await browser.page();
  await asPhone(page);
  await page('Page.navigate', { url });
  await until(page, inScene('Level1'), 'Level 1');
  await evaluate(page, `localStorage.setItem(${JSON.stringify(storeKey)},
    '{"FirstOpen":1,"LevelReached":3}')`);
  await page('Page.reload');
  await until(page, inScene('Level3'), 'Level 3');
  await sleep(kRestMs);
  const before = await picture(page);
  // A key with nothing to undo changes nothing.
  await key(page, 'KeyU');
  check(same(await picture(page), before), 'U with nothing to undo leaves the board as it is');
  await new Fingers(page).tap(await locate(page, '/Board/Dot1'));
  await sleep(kRestMs);
  const after = await picture(page);
  check(!same(after, before), 'the tap on Dot1 changes the picture');
  await key(page, 'KeyU');
  check(same(await picture(page), before), 'U puts the board back as it was before the tap');
  await key(page, 'KeyU', 8);
  check(same(await picture(page), after), 'Shift+U makes the tap again');
  await key(page, 'KeyZ', 2);
  check(same(await picture(page), before), 'Ctrl+Z puts the board back');
  await key(page, 'KeyY', 2);
  check(same(await picture(page), after), 'Ctrl+Y makes the tap again');
} finally {
  browser.close();
  server.close();
}
console.log(failures ? `${failures} failed` : 'all held');
process.exit(failures ? 1 : 0);
