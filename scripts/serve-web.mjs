#!/usr/bin/env node
// A static server for the browser game's folder, on 127.0.0.1 only: the files under the folder
// and nothing above it, with the types a browser wants for wasm, the manifest and the worker, and
// a file's precompressed copy (FILE.br, FILE.gz, from scripts/build-web) to a browser that accepts
// its encoding.
//   node scripts/serve-web.mjs [FOLDER] [PORT]     (PORT 0: any free port; it prints the address)
// serve(folder, port, { caching: 'last-modified' }) answers as many static hosts do, with a
// Last-Modified date and no Cache-Control, which leaves browsers to cache by their own guess (the
// browser test's update check); the default asks them to check every file again.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.ttf': 'font/ttf', '.woff': 'font/woff', '.woff2': 'font/woff2',
};
const encodings = [['br', '.br'], ['gzip', '.gz']];  // the better first

// The copy to send: the first precompressed one the browser accepts, else the file itself.
async function pick(file, accepted) {
  for (const [encoding, suffix] of encodings) {
    if (!accepted.includes(encoding)) continue;
    try {
      const s = await stat(file + suffix);
      if (s.isFile()) return { path: file + suffix, encoding, stats: s };
    } catch { /* not precompressed */ }
  }
  return { path: file, encoding: null, stats: await stat(file) };
}

export function serve(folder, port = 0, { caching = 'no-cache' } = {}) {
  const root = resolve(folder);
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw new Error('outside');
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const type = types[extname(file)];
      if (!type) throw new Error('not served');
      const accepted = String(req.headers['accept-encoding'] || '').split(',').map((e) => e.trim().split(';')[0]);
      const sent = await pick(file, accepted);
      const headers = { 'Content-Type': type, 'Vary': 'Accept-Encoding' };
      if (sent.encoding) headers['Content-Encoding'] = sent.encoding;
      if (caching === 'last-modified') {
        const modified = (await stat(file)).mtime;
        headers['Last-Modified'] = modified.toUTCString();
        const since = Date.parse(req.headers['if-modified-since'] || '');
        if (since && Math.floor(modified.getTime() / 1000) <= Math.floor(since / 1000)) {
          res.writeHead(304, headers);
          res.end();
          return;
        }
      } else {
        headers['Cache-Control'] = 'no-cache';
      }
      const body = await readFile(sent.path);
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
    }
  });
  return new Promise((done) => server.listen(port, '127.0.0.1', () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const folder = process.argv[2] || 'build-web';
  const server = await serve(folder, Number(process.argv[3] ?? 8016));
  console.log(`Seasons: http://127.0.0.1:${server.address().port}/ (serving ${folder}; Ctrl-C stops)`);
}
