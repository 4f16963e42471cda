#!/usr/bin/env node
// A static file server on 127.0.0.1 for the browser build: what a common web
// host does, and no more. Like such hosts it compresses the page, the
// scripts, the wasm and the manifest for a browser that accepts it (brotli,
// else gzip); pictures and fonts are compressed already.
//
//   node scripts/static-server.mjs FOLDER [PORT] [--plain]
//
// --plain serves every file as it is on disk, as a bare server would.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json',
  // Browsers install the game from its manifest only under this type.
  '.webmanifest': 'application/manifest+json',
};
const compressible = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.txt', '.json', '.webmanifest']);

// The levels hosts use for compressing on the fly: quick enough that even
// the first request of a file is not held up.
const encoders = {
  br: (body) => brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 5 } }),
  gzip: (body) => gzipSync(body, { level: 6 }),
};

// The encoding to send for a request's Accept-Encoding, or null; a coding
// given q=0 is one the browser refuses.
export function encodingFor(acceptEncoding = '') {
  const accepted = new Set();
  for (const part of acceptEncoding.split(',')) {
    const [name, ...parameters] = part.split(';').map((piece) => piece.trim().toLowerCase());
    if (!parameters.some((parameter) => /^q=0(\.0*)?$/.test(parameter))) accepted.add(name);
  }
  return ['br', 'gzip'].find((name) => accepted.has(name)) ?? null;
}

async function fileFor(root, urlPath) {
  const decoded = decodeURIComponent(urlPath.split('?')[0]);
  const path = resolve(root, '.' + normalize('/' + decoded));
  if (path !== root && !path.startsWith(root + sep)) return null;
  const info = await stat(path).catch(() => null);
  if (info?.isDirectory()) return fileFor(root, join(decoded, 'index.html'));
  return info?.isFile() ? path : null;
}

export function serve(folder, port, { plain = false } = {}) {
  const root = resolve(folder);
  // Keyed by what the file holds, so that a file replaced on disk is never
  // served as it was.
  const compressed = new Map();
  const encode = (encoding, body) => {
    const key = `${encoding} ${createHash('sha256').update(body).digest('hex')}`;
    if (!compressed.has(key)) compressed.set(key, encoders[encoding](body));
    return compressed.get(key);
  };
  const server = createServer(async (request, response) => {
    const path = await fileFor(root, request.url).catch(() => null);
    if (!path) {
      response.writeHead(404, { 'content-type': 'text/plain' }).end('not found\n');
      return;
    }
    const body = await readFile(path);
    const headers = { 'content-type': types[extname(path)] ?? 'application/octet-stream', 'cache-control': 'no-cache' };
    const squeezed = !plain && compressible.has(extname(path));
    const encoding = squeezed ? encodingFor(request.headers['accept-encoding']) : null;
    if (squeezed) headers.vary = 'Accept-Encoding';
    if (encoding) headers['content-encoding'] = encoding;
    response.writeHead(200, headers).end(encoding ? encode(encoding, body) : body);
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const plain = process.argv.includes('--plain');
  const [folder = 'build-web', port = '8080'] = process.argv.slice(2).filter((arg) => arg !== '--plain');
  const server = await serve(folder, Number(port), { plain });
  console.log(`Serving ${folder} at http://127.0.0.1:${server.address().port}/${plain ? ', uncompressed' : ''} (Ctrl+C stops)`);
}
