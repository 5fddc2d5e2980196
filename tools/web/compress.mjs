#!/usr/bin/env node
// Precompressed copies of the page's files for servers that send them as they are: FILE.br and
// FILE.gz beside each FILE, kept only where they save something. `make serve-web` sends them with
// their Content-Encoding to a browser that accepts it; a static host needs the same rule (README).
//   compress.mjs FOLDER FILE...
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [folder, ...files] = process.argv.slice(2);
let before = 0, after = 0;
for (const file of files) {
  const path = join(folder, file);
  const body = readFileSync(path);
  const br = brotliCompressSync(body, { params: {
    [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length } });
  const gz = gzipSync(body, { level: 9 });
  for (const [suffix, packed] of [['.br', br], ['.gz', gz]]) {
    if (packed.length < body.length * 0.95) writeFileSync(path + suffix, packed);
    else rmSync(path + suffix, { force: true });
  }
  before += body.length;
  after += Math.min(br.length, body.length);
}
console.log(`compress: ${files.length} files, ${(before / 1024).toFixed(0)} KB, ` +
            `${(after / 1024).toFixed(0)} KB as brotli`);
