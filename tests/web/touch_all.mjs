#!/usr/bin/env node
// All hundred levels in headless Chromium on a phone-sized page, by touch events alone, each from
// its own solution, one after the other as a player goes: the completion panel's Next leads to
// the next level (where a season ends, the page starts the next level itself, as a returning
// player would). Prints the page's raster memory as it goes. `make test-web-touch-all`; it takes
// minutes, so `make test` leaves it out (tests/web/browser_test.mjs plays one of each mechanism).
//   touch_all.mjs BUILD_WEB SCRATCH [FIRST [LAST]]
import { mkdirSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { serve } from '../../scripts/serve-web.mjs';
import { Browser, evaluate, sleep, until } from './lib/browser.mjs';
import { allLevels } from './lib/levels.mjs';
import { Fingers, asPhone, inScene, locate, solve } from './lib/touch.mjs';

const [buildWeb, scratch] = process.argv.slice(2, 4).map((a) => resolve(a));
const first = Number(process.argv[4] || 1), last = Number(process.argv[5] || 100);
const storeKey = 'seasons:/seasons/settings.json';
const settled = (page) => until(page, `new Promise((done) => { const s = Seasons.state();
  setTimeout(() => { const t = Seasons.state(); done(t.drawn === s.drawn && t.rests > s.rests); }, 300); })`,
'the page to come to rest', 15000);

async function main() {
  rmSync(scratch, { recursive: true, force: true });
  mkdirSync(scratch, { recursive: true });
  const server = await serve(buildWeb, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await Browser.launch(join(scratch, 'profile'));
  const failed = [];
  let peak = 0;
  try {
    const page = await browser.page();
    await asPhone(page);
    await page('Page.navigate', { url });
    await until(page, 'Seasons.state().ready', 'the game');
    for (const l of allLevels().filter((x) => x.n >= first && x.n <= last)) {
      if (!(await evaluate(page, inScene('Level' + l.n)))) {
        await evaluate(page, `localStorage.setItem(${JSON.stringify(storeKey)},
          JSON.stringify({ FirstOpen: 1, LevelReached: ${l.n} })); location.reload()`).catch(() => {});
        await until(page, inScene('Level' + l.n), 'Level ' + l.n);
      }
      await sleep(800);
      await settled(page);
      const t = Date.now();
      try {
        await solve(page, l.n, l.solution);
        const s = await evaluate(page, 'Seasons.state()');
        peak = Math.max(peak, s.rasterBytes);
        console.log(`ok   Level ${l.n} (${l.mechanism}, ${l.solution.length} moves) by touch in ` +
          `${((Date.now() - t) / 1000).toFixed(1)} s; rasters ${(s.rasterBytes / 1048576).toFixed(1)} MB`);
        await sleep(400);
        const next = await locate(page, '/Chrome/CompletePanel/NextButton');
        if (next) await new Fingers(page).tap(next);
        await until(page, inScene('Level' + (l.n + 1)), 'the next level', 8000).catch(() => {});
      } catch (e) {
        failed.push(l.n);
        console.log(`FAIL Level ${l.n} (${l.mechanism}) by touch: ${e.message}`);
      }
    }
  } finally {
    browser.close();
    server.close();
  }
  console.log(`     rasters: at most ${(peak / 1048576).toFixed(1)} MB kept after a level`);
  console.log(failed.length ? `touch, all levels: ${failed.length} failed (${failed.join(', ')})`
    : 'touch, all levels: all passed');
  process.exit(failed.length ? 1 : 0);
}

main().catch((e) => {
  console.error('touch, all levels: ' + e.message);
  process.exit(1);
});
