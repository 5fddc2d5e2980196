// Headless Chromium driven over its DevTools protocol, for the browser tests.
import { spawn } from 'node:child_process';

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- The DevTools protocol, one session per page.
export class Browser {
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
    this.listeners = [];  // for the protocol's events: fn({ method, params, sessionId })
    let pending = Buffer.alloc(0);
    proc.stdio[4].on('data', (chunk) => {
      pending = Buffer.concat([pending, chunk]);
      for (let end = pending.indexOf(0); end >= 0; end = pending.indexOf(0)) {
        const msg = JSON.parse(pending.subarray(0, end).toString('utf8'));
        pending = pending.subarray(end + 1);
        if (msg.method) {
          for (const fn of this.listeners) fn(msg);
          continue;
        }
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
    return this.pageIn(browserContextId);
  }
  // Another page in the same context (its storage and service worker shared).
  async pageIn(browserContextId, url = 'about:blank') {
    const { targetId } = await this.send('Target.createTarget', { url, browserContextId });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = (method, params) => this.send(method, params, sessionId);
    page.on = (method, fn) => this.listeners.push((m) => {
      if (m.sessionId === sessionId && m.method === method) fn(m.params);
    });
    await page('Page.enable');
    await page('Runtime.enable');
    page.contextId = browserContextId;
    page.targetId = targetId;
    return page;
  }
  close() {
    this.proc.stdio[3].end();
    this.proc.kill();
  }
}

export async function evaluate(page, expression) {
  const r = await page('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
  if (r.exceptionDetails) throw new Error(expression + ': ' + JSON.stringify(r.exceptionDetails));
  return r.result.value;
}

export async function until(page, expression, what, ms = 30000) {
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

