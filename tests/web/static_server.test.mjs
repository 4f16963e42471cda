// The server `make serve-web` runs compresses what hosts compress, as the
// browser asks, and every byte arrives as it is on disk.
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { serve } from '../../scripts/static-server.mjs';

let folder;
const files = {
  'index.html': '<!DOCTYPE html><title>ヌーカン</title>'.repeat(50),
  'main.js': 'export const frame = () => 1;\n'.repeat(100),
  'page.css': 'canvas { display: block; }\n'.repeat(100),
  'manifest.webmanifest': JSON.stringify({ name: 'ヌーカンを探せ', icons: Array(20).fill({ src: 'icon.png' }) }),
  'nuukan.wasm': Buffer.from(Array.from({ length: 4096 }, (_, i) => (i * 7) % 13)),
  'tensin.png': Buffer.from(Array.from({ length: 2048 }, (_, i) => (i * 31) % 256)),
  'fonts/face.woff2': Buffer.from(Array.from({ length: 2048 }, (_, i) => (i * 17) % 256)),
};

before(async () => {
  folder = await mkdtemp(join(tmpdir(), 'nuukan-server-'));
  await mkdir(join(folder, 'fonts'));
  for (const [name, body] of Object.entries(files)) await writeFile(join(folder, name), body);
});
after(() => rm(folder, { recursive: true, force: true }));

// The response as it came over the wire, and its body decoded.
async function get(port, path, acceptEncoding) {
  const headers = acceptEncoding === undefined ? {} : { 'accept-encoding': acceptEncoding };
  const response = await new Promise((done, failed) => {
    request({ host: '127.0.0.1', port, path, headers }, done).on('error', failed).end();
  });
  const chunks = [];
  for await (const chunk of response) chunks.push(chunk);
  const wire = Buffer.concat(chunks);
  const encoding = response.headers['content-encoding'];
  const decode = { br: brotliDecompressSync, gzip: gunzipSync }[encoding] ?? ((bytes) => bytes);
  return { status: response.statusCode, headers: response.headers, wire, body: decode(wire) };
}

async function withServer(options, work) {
  const server = await serve(folder, 0, options);
  try {
    return await work(server.address().port);
  } finally {
    await new Promise((done) => server.close(done));
  }
}

describe('what the browser gets', () => {
  const cases = [
    // path, Accept-Encoding, the encoding sent
    ['/', 'gzip, deflate, br, zstd', 'br'],
    ['/main.js', 'gzip, deflate', 'gzip'],
    ['/page.css', 'br;q=0, gzip', 'gzip'],
    ['/manifest.webmanifest', 'br', 'br'],
    ['/nuukan.wasm', 'gzip, br', 'br'],
    ['/nuukan.wasm', 'identity', undefined],
    ['/main.js', undefined, undefined],
    ['/main.js', 'gzip;q=0, br;q=0', undefined],
    ['/tensin.png', 'gzip, br', undefined],
    ['/fonts/face.woff2', 'gzip, br', undefined],
  ];
  for (const [path, acceptEncoding, sent] of cases) {
    test(`${path} asked for with ${acceptEncoding ?? 'no Accept-Encoding'}`, () => withServer({}, async (port) => {
      const { status, headers, wire, body } = await get(port, path, acceptEncoding);
      assert.equal(status, 200);
      assert.equal(headers['content-encoding'], sent);
      const name = path === '/' ? 'index.html' : path.slice(1);
      assert.deepEqual(body, Buffer.from(files[name]));
      if (sent) assert.ok(wire.length < body.length, `${wire.length} bytes sent for ${body.length}`);
      // A cache between must keep the encodings apart.
      if (!/\.(png|woff2)$/.test(path)) assert.equal(headers.vary, 'Accept-Encoding');
    }));
  }

  test('a plain server sends every file as it is', () => withServer({ plain: true }, async (port) => {
    for (const path of ['/', '/main.js', '/nuukan.wasm', '/manifest.webmanifest']) {
      const { headers, wire } = await get(port, path, 'gzip, br');
      assert.equal(headers['content-encoding'], undefined, path);
      assert.deepEqual(wire, Buffer.from(files[path === '/' ? 'index.html' : path.slice(1)]));
    }
  }));

  test('a file replaced on disk is sent as it is now', () => withServer({}, async (port) => {
    const path = join(folder, 'storage.js');
    await writeFile(path, 'export const kept = 1;\n'.repeat(40));
    assert.match((await get(port, '/storage.js', 'br')).body.toString(), /kept = 1/);
    await writeFile(path, 'export const kept = 2;\n'.repeat(40));
    const again = await get(port, '/storage.js', 'br');
    assert.equal(again.headers['content-encoding'], 'br');
    assert.match(again.body.toString(), /kept = 2/);
  }));

  test('nothing outside the folder is served', () => withServer({}, async (port) => {
    assert.equal((await get(port, '/../../etc/passwd', 'gzip')).status, 404);
    assert.equal((await get(port, '/%2e%2e/%2e%2e/etc/passwd', 'gzip')).status, 404);
  }));
});
