// A phone for the browser tests, and a player's fingers on it: the page at a phone's size with
// touch on and a phone's user agent, and the play-script lines of a level's solution turned into
// touch paths (taps, swipes, drags and turns), sent as the DevTools protocol's touch events, which
// the browser turns into the pointer events the page reads.
import { evaluate, sleep, until } from './browser.mjs';

export const phone = { width: 412, height: 915, ratio: 2.625 };
const kUserAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 ' +
  '(KHTML, like Gecko) Chrome/126.0.0.0 Mobile Safari/537.36';
// The runner's swipe (app/harness/runner.cpp): 160 pixels of the game's screen over 6 frames.
const kSwipePixels = 160, kSwipeSteps = 6;
const kFrameMs = 20;  // between two touch events: about a frame of the page

export async function asPhone(page, size = phone) {
  await page('Emulation.setDeviceMetricsOverride', { width: size.width, height: size.height,
    deviceScaleFactor: size.ratio, mobile: true });
  await page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page('Emulation.setUserAgentOverride', { userAgent: kUserAgent, platform: 'Linux armv8l' });
}

export const inScene = (name) =>
  `Seasons.state().ready && Seasons.state().scene === ${JSON.stringify(name)}`;
export const shown = (path) => `(() => { const p = Module.ccall('seasons_locate', 'number',
  ['string'], [${JSON.stringify(path)}]) >> 2; return p !== 0 && Module.HEAPF32[p + 2] === 1; })()`;

// Where the game says an object is, in CSS pixels of the page; null when there is none.
export function locate(page, path) {
  return evaluate(page, `(() => {
    const p = Module.ccall('seasons_locate', 'number', ['string'], [${JSON.stringify(path)}]) >> 2;
    if (!p) return null;
    const r = Seasons.state().view.ratio, f = Module.HEAPF32;
    return { x: f[p] / r, y: f[p + 1] / r };
  })()`);
}
async function located(page, path) {
  const at = await locate(page, path);
  if (!at) throw new Error('no object at ' + path);
  return at;
}
function worldPoint(page, x, y) {
  return evaluate(page, `(() => {
    const p = Module._seasons_locate_point(${x}, ${y}) >> 2, r = Seasons.state().view.ratio;
    return { x: Module.HEAPF32[p] / r, y: Module.HEAPF32[p + 1] / r };
  })()`);
}
function grip(page, path) {
  return evaluate(page, `(() => {
    const p = Module.ccall('seasons_grip', 'number', ['string'], [${JSON.stringify(path)}]) >> 2;
    if (!p) return null;
    const r = Seasons.state().view.ratio, f = Module.HEAPF32;
    return { pivot: { x: f[p] / r, y: f[p + 1] / r }, at: { x: f[p + 2] / r, y: f[p + 3] / r } };
  })()`);
}

// The fingers: each touch event lists the points still down, as a touch screen reports them.
export class Fingers {
  constructor(page) {
    this.page = page;
    this.down = new Map();  // id: { x, y }
  }
  points() { return [...this.down].map(([id, p]) => ({ x: p.x, y: p.y, id })); }
  async send(type) {
    await this.page('Input.dispatchTouchEvent', { type, touchPoints: this.points() });
    await sleep(kFrameMs);
  }
  async start(at, id = 1) { this.down.set(id, { ...at }); await this.send('touchStart'); }
  async move(at, id = 1) { this.down.set(id, { ...at }); await this.send('touchMove'); }
  async end(id = 1) {
    this.down.delete(id);
    await this.page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: this.points() });
    await sleep(kFrameMs);
  }
  async cancel() {
    this.down.clear();
    await this.page('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    await sleep(kFrameMs);
  }
  // A still tap, or one whose finger wanders a little on the glass before it lifts.
  async tap(at, jitter = 0) {
    await this.start(at);
    if (jitter) {
      await this.move({ x: at.x + jitter, y: at.y - jitter / 2 });
      await this.move({ x: at.x + jitter / 2, y: at.y + jitter });
    }
    await this.end();
  }
  async path(points) {
    await this.start(points[0]);
    for (const p of points.slice(1)) await this.move(p);
    await this.end();
  }
}

// One line of a solution by touch. Taps alternate between still and jittered ones.
let taps = 0;
export async function play(page, fingers, line) {
  const [command, ...a] = line.trim().split(/\s+/);
  const ratio = await evaluate(page, 'Seasons.state().view.ratio');
  switch (command) {
    case 'tap':
      return fingers.tap(await located(page, a[0]), taps++ % 2 ? 3 : 0);
    case 'tap-at':
      return fingers.tap(await worldPoint(page, Number(a[0]), Number(a[1])), taps++ % 2 ? 3 : 0);
    case 'press':
    case 'move': {
      const at = a.length === 1 ? await located(page, a[0]) : await worldPoint(page, Number(a[0]), Number(a[1]));
      return command === 'press' ? fingers.start(at) : fingers.move(at);
    }
    case 'release':
      return fingers.end();
    case 'swipe': {
      // From the screen's centre or an object, 160 of the game's pixels along the direction.
      const from = a[1] === 'from' ? await located(page, a[2])
        : await evaluate(page, `(() => { const v = Seasons.state().view;
            return { x: v.x + v.w / 2, y: v.y + v.h / 2 }; })()`);
      const d = { left: [-1, 0], right: [1, 0], up: [0, -1], down: [0, 1] }[a[0]];
      const length = kSwipePixels / ratio, points = [from];
      for (let i = 1; i <= kSwipeSteps; i++)
        points.push({ x: from.x + (d[0] * length * i) / kSwipeSteps, y: from.y + (d[1] * length * i) / kSwipeSteps });
      return fingers.path(points);
    }
    case 'turn': {
      // Round the piece's pivot from a point well off it, 10 degrees a step, clockwise for +.
      const g = await grip(page, a[0]);
      if (!g) throw new Error('no object at ' + a[0]);
      const degrees = Number(a[1]), steps = Math.ceil(Math.abs(degrees) / 10 - 1e-6);
      const ax = g.at.x - g.pivot.x, ay = g.at.y - g.pivot.y, points = [g.at];
      for (let i = 1; i <= steps; i++) {
        const t = ((degrees * i) / steps) * (Math.PI / 180);  // y down: clockwise is +
        points.push({ x: g.pivot.x + ax * Math.cos(t) - ay * Math.sin(t),
                      y: g.pivot.y + ax * Math.sin(t) + ay * Math.cos(t) });
      }
      return fingers.path(points);
    }
    case 'wait':
      return sleep(Number(a[0]) * 1000);
    default:
      throw new Error('no touch for: ' + line);
  }
}

// A level solved by touch from its own solution, from its start; resolves when the completion
// panel shows. Returns the frames a second the page drew from the last move to the panel (the
// solved moment: the board's ending, the curtain, the panel coming in).
export async function solve(page, level, solution, ms = 20000) {
  const fingers = new Fingers(page);
  for (const line of solution.slice(0, -1)) await play(page, fingers, line);
  const from = { drawn: await evaluate(page, 'Seasons.state().drawn'), at: Date.now() };
  if (solution.length) await play(page, fingers, solution[solution.length - 1]);
  await until(page, shown('/Chrome/CompletePanel'), `Level ${level}'s completion panel`, ms);
  const drawn = await evaluate(page, 'Seasons.state().drawn');
  return (drawn - from.drawn) / ((Date.now() - from.at) / 1000);
}
