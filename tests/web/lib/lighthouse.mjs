// Lighthouse's mobile run of the page (its npm package, pinned in package.json; `npm ci` installs
// it), against the local server and Debian's chromium, with the network and the CPU slowed as its
// mobile profile slows them (a slow 4G phone: 150 ms, 1.6 Mbps, the CPU 4x slower) by the DevTools
// protocol, so that the page's own mark of its first game frame is timed under the same slowing.
// Figures only: the network here is a loopback, and a timing is a measurement, not a test.
import { existsSync } from 'node:fs';

export async function lighthouse(url) {
  let run, launcher;
  try {
    run = (await import('lighthouse')).default;
    launcher = await import('chrome-launcher');
  } catch {
    return null;  // not installed (npm ci)
  }
  const chromePath = ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find((p) => existsSync(p));
  const chrome = await launcher.launch({ chromePath, chromeFlags: ['--headless=new', '--no-sandbox',
    '--disable-gpu', '--mute-audio'] });
  try {
    const { lhr } = await run(url, { port: chrome.port, output: 'json', logLevel: 'error',
      onlyCategories: ['performance'], throttlingMethod: 'devtools' });
    const a = lhr.audits;
    const marks = a['user-timings']?.details?.items || [];
    const frame = marks.find((m) => m.name === 'seasons-first-frame');
    const requests = a['network-requests']?.details?.items || [];
    const before = frame ? requests.filter((r) => r.networkRequestTime <= frame.startTime)
      .reduce((sum, r) => sum + (r.transferSize || 0), 0) : NaN;
    return {
      version: lhr.lighthouseVersion,
      performance: lhr.categories.performance.score,
      firstPaint: a['first-contentful-paint'].numericValue,
      firstFrame: frame ? frame.startTime : NaN,
      transferred: a['total-byte-weight'].numericValue,
      beforeFirstFrame: before,
    };
  } finally {
    await chrome.kill();
  }
}
