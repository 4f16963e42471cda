// The page as an installed web app: its manifest, play with no network after
// one visit (after a browser restart too), a new build taking over whole, a
// damaged cache healed by the next visit online, no page ever running the
// files of two builds, two copies on one origin each keeping their own, and
// a page that cannot start saying so.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { appendFile, cp, mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { serve } from '../../scripts/static-server.mjs';
import {
  launch, newProfile, openGame, pageFolder, removeProfile, runFrames, runRound, screenOf, steppedClock, texts,
  violations,
} from './browser.mjs';

// Each test starts from a state of its own: a copy of the page, which it
// may build again, served on a port of its own (the service worker belongs
// to its origin), and a browser with a fresh profile. All of it goes when the
// test ends, however it ends. The tests of one file run one at a time.
let folder;
let port;
let server;
let profile;
let browser;

const startServing = async () => {
  server = await serve(folder, port ?? 0);
  port = server.address().port;
};
const stopServing = () => new Promise((done) => {
  server.closeAllConnections();
  server.close(done);
});
const url = () => `http://127.0.0.1:${port}/`;

async function fromItsOwnState(work) {
  folder = await mkdtemp(join(tmpdir(), 'nuukan-web-page-'));
  port = undefined;
  profile = await newProfile();
  try {
    await cp(pageFolder, folder, { recursive: true });
    await startServing();
    browser = await launch({ profile });
    return await work();
  } finally {
    await browser?.close();
    browser = undefined;
    if (server?.listening) await stopServing();
    await removeProfile(profile);
    await rm(folder, { recursive: true, force: true });
  }
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const workerSource = (where = folder) => readFile(join(where, 'service_worker.js'), 'utf8');
// Each kept file and its SHA-256, as the build wrote them into the worker.
const keptHashes = async (where = folder) => JSON.parse((await workerSource(where)).match(/const files = (\{[\s\S]*?\});/)[1]);
const keptFiles = async (where = folder) => Object.keys(await keptHashes(where));
const versionOf = async (where = folder) => (await workerSource(where)).match(/const version = '(.*)';/)[1];
const cacheName = async (where = folder, scope = '/') => {
  const source = await workerSource(where);
  return `nuukan-game-${source.match(/const version = '(.*)';/)[1]}-${source.match(/const filesHash = '(.*)';/)[1]} ${scope}`;
};

// The line a page shows when it cannot start.
const failureLine = 'ヌーカンを探せを始められませんでした。ネットにつないで、ページを読み込み直してください。'
  + ' The game could not start: reload the page while online.';

const workerActivated = (page) => page.waitForFunction(async () => {
  const registration = await navigator.serviceWorker.ready;
  return registration.active.state === 'activated';
}, { polling: 100, timeout: 20000 });

// Each kept file as the page gets it, hashed, against the one on disk.
async function filesAsServed(page, where = folder) {
  const files = await keptFiles(where);
  const served = await page.evaluate(async (files) => {
    const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
    const hashes = {};
    for (const file of files) hashes[file] = hex(await crypto.subtle.digest('SHA-256', await (await fetch(file)).arrayBuffer()));
    return hashes;
  }, files);
  const onDisk = {};
  for (const file of files) onDisk[file] = sha256(await readFile(join(where, file)));
  return { served, onDisk };
}

// What the page's cache holds for each kept file, hashed; null where it
// holds nothing.
async function cached(page, name) {
  return page.evaluate(async (name, files) => {
    const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
    const cache = await caches.open(name);
    const hashes = {};
    for (const file of files) {
      const response = await cache.match(file);
      hashes[file] = response ? hex(await crypto.subtle.digest('SHA-256', await response.arrayBuffer())) : null;
    }
    return hashes;
  }, name, await keptFiles());
}

// The page built again with a change to every file of its own and to a
// picture, so that each file tells which build it came from; its service
// worker is made again, unless `worker` is false.
async function buildAgain(where, mark, { worker = true } = {}) {
  for (const file of await keptFiles(where)) {
    if (file.endsWith('.js')) await appendFile(join(where, file), `// ${mark}\n`);
    else if (file.endsWith('.html')) await appendFile(join(where, file), `<!-- ${mark} -->\n`);
    else if (file.endsWith('.css')) await appendFile(join(where, file), `/* ${mark} */\n`);
  }
  // Bytes after a PNG's end are ignored by the decoder.
  await appendFile(join(where, 'tensin.png'), mark);
  if (worker) await writeWorker(where);
}

async function writeWorker(where) {
  execFileSync('cmake', [`-DPAGE=${where}`, `-DVERSION=${await versionOf(where)}`,
    `-DFILES=${(await keptFiles(where)).join('|')}`,
    '-DTEMPLATE=src/frontends/web/page/service_worker.js.in', '-P', 'src/frontends/web/service_worker.cmake']);
}

// Every response a page gets for a kept file, by the build whose bytes it
// holds: `builds` maps a name to a build's hashes. A file the same in every
// build tells nothing; one of no build is "none".
function watchBuilds(page, builds, scope = '/') {
  const seen = [];
  page.on('response', (response) => {
    const path = new URL(response.url()).pathname;
    if (!path.startsWith(scope)) return;
    const file = path.slice(scope.length) || 'index.html';
    if (!Object.values(builds).some((hashes) => file in hashes)) return;
    seen.push(response.buffer().then((body) => {
      const hash = sha256(body);
      const of = Object.keys(builds).filter((name) => builds[name][file] === hash);
      if (of.length === Object.keys(builds).length) return null;
      return { file, build: of.length === 1 ? of[0] : 'none' };
    }, () => ({ file, build: 'unread' })));
  });
  return async () => (await Promise.all(seen)).filter(Boolean);
}

const buildsRun = (files) => [...new Set(files.map(({ build }) => build))].sort();

async function playARound(page) {
  await runFrames(page, 1);
  assert.equal(screenOf(await texts(page)), 'title');
  await page.keyboard.press('Enter');
  await runFrames(page, 2);
  assert.equal(screenOf(await texts(page)), 'play');
  await runRound(page);
  assert.equal(screenOf(await texts(page)), 'result');
}

test('the manifest names the game, is served as a manifest, every icon has the size it declares, and the game installs', () => fromItsOwnState(async () => {
  const response = await fetch(`${url()}manifest.webmanifest`);
  assert.equal(response.headers.get('content-type'), 'application/manifest+json');
  const manifest = await response.json();
  assert.equal(manifest.name, 'ヌーカンを探せ');
  assert.ok(manifest.short_name);
  assert.equal(manifest.start_url, './');
  assert.equal(manifest.scope, './');
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.background_color, '#FFE1F2');
  assert.equal(manifest.theme_color, '#FFE1F2');
  for (const purpose of ['any', 'maskable']) {
    const sizes = manifest.icons.filter((icon) => icon.purpose === purpose).map((icon) => icon.sizes).sort();
    assert.deepEqual(sizes, ['192x192', '512x512'], purpose);
  }
  for (const icon of manifest.icons) {
    const png = Buffer.from(await (await fetch(new URL(icon.src, url()))).arrayBuffer());
    assert.equal(png.toString('latin1', 1, 4), 'PNG', icon.src);
    assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
  }
  const page = await browser.newPage();
  await page.goto(url());
  const session = await page.createCDPSession();
  const { errors } = await session.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  await workerActivated(page);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'chromium offers to install the game');
  await page.close();
}));

test('every file the page asks for, up to all its faces and both files of each picture, is kept', () => fromItsOwnState(async () => {
  const page = await browser.newPage();
  const asked = new Set();
  page.on('request', (request) => {
    const address = new URL(request.url());
    if (address.origin === new URL(url()).origin) asked.add(address.pathname.slice(1) || 'index.html');
  });
  await page.goto(url(), { waitUntil: 'load' });
  await page.waitForFunction(() => window.nuukanPage?.everyFaceLoaded, { polling: 50, timeout: 20000 });
  await workerActivated(page);
  asked.delete('service_worker.js');
  const kept = await keptFiles();
  assert.deepEqual([...asked].filter((file) => !kept.includes(file)), []);
  for (const file of ['tensin.png', 'tensin@2x.png', 'timer_nu.png', 'timer_nu@2x.png']) {
    assert.ok(asked.has(file), `${file} is not asked for`);
  }
  await page.close();
}));

test('after one visit the game loads and plays with no network, after a browser restart too', () => fromItsOwnState(async () => {
  let page = await openGame(browser, url());
  await workerActivated(page);
  await page.reload({ waitUntil: 'load' });
  assert.ok(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)));
  await page.close();

  await stopServing();
  page = await openGame(browser, url(), { before: [steppedClock] });
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.nuukanPage?.list, { polling: 50 });
  await playARound(page);
  assert.deepEqual(await violations(page), []);
  await browser.close();

  browser = await launch({ profile });
  page = await browser.newPage();
  await page.setOfflineMode(true);
  await page.evaluateOnNewDocument(steppedClock);
  await page.goto(url(), { waitUntil: 'load' });
  await page.waitForFunction(() => window.nuukanPage?.list, { polling: 50 });
  await playARound(page);
  await page.close();
  await startServing();
}));

test('a new build is kept under a new cache, and the next visit gets its files whole', () => fromItsOwnState(async () => {
  const oldCache = await cacheName();
  let page = await openGame(browser, url());
  const old = await filesAsServed(page);
  assert.deepEqual(old.served, old.onDisk);

  // The page built again with a change: its service worker is made again.
  await appendFile(join(folder, 'main.js'), '// built again\n');
  await writeWorker(folder);
  const newCache = await cacheName();
  assert.notEqual(newCache, oldCache);

  // The open page finds the new build, and runs on with the old one alone.
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration?.waiting;
  }, { polling: 100, timeout: 20000 });
  const stillOld = await filesAsServed(page);
  assert.deepEqual(stillOld.served, old.served);
  await page.close();

  page = await openGame(browser, url());
  const fresh = await filesAsServed(page);
  assert.deepEqual(fresh.served, fresh.onDisk);
  assert.deepEqual(await page.evaluate(() => caches.keys()), [newCache]);
  await page.close();
}));

// A page with no network, on the stepped clock; whatever it shows.
async function openOffline(address, { clock = true } = {}) {
  const page = await browser.newPage();
  await page.setOfflineMode(true);
  if (clock) await page.evaluateOnNewDocument(steppedClock);
  await page.goto(address, { waitUntil: 'load' });
  return page;
}

const failureShown = async (page) => {
  const failure = await page.waitForSelector('#failure', { timeout: 20000 });
  return failure.evaluate((line) => line.textContent);
};

// Replaces or removes an entry of the page's cache through the Cache Storage
// API, as any script of the origin may.
const damage = (page, name, file, kind) => page.evaluate(async (name, file, kind) => {
  const cache = await caches.open(name);
  if (kind === 'deleted') {
    await cache.delete(file);
    return;
  }
  const response = await cache.match(file);
  const bytes = kind === 'cut to 1,000 bytes' ? (await response.arrayBuffer()).slice(0, 1000)
    : new TextEncoder().encode('this is not a script (');
  await cache.put(file, new Response(bytes, { headers: response.headers }));
}, name, file, kind);

for (const [file, kind] of [['main.js', 'not a script'], ['nuukan.wasm', 'cut to 1,000 bytes'], ['nuukan.wasm', 'deleted']]) {
  test(`a cached ${file} ${kind}: offline the page says it cannot start, after a browser restart too; online it plays and heals the cache, and then plays offline`, () => fromItsOwnState(async () => {
    const name = await cacheName();
    let page = await openGame(browser, url());
    await workerActivated(page);
    assert.deepEqual(await cached(page, name), await keptHashes());
    await damage(page, name, file, kind);
    await page.close();

    await stopServing();
    page = await openOffline(url(), { clock: false });
    assert.equal(await failureShown(page), failureLine);
    await page.close();
    await browser.close();
    browser = await launch({ profile });
    page = await openOffline(url(), { clock: false });
    assert.equal(await failureShown(page), failureLine);
    await page.close();

    await startServing();
    page = await openGame(browser, url(), { before: [steppedClock] });
    await playARound(page);
    assert.deepEqual(page.problems, []);
    assert.deepEqual(await cached(page, name), await keptHashes(), 'the cache holds the server\'s bytes again');
    await page.close();

    await stopServing();
    page = await openOffline(url());
    await page.waitForFunction(() => window.nuukanPage?.list, { polling: 50, timeout: 20000 });
    await playARound(page);
    await page.close();
    await startServing();
  }));
}

const pageRuns = async (page, address) => {
  await page.goto(address, { waitUntil: 'load' });
  await page.waitForFunction(() => window.nuukanPage?.everyFaceLoaded, { polling: 50, timeout: 20000 });
};

// The waiting worker takes over once the last page of the old one has gone,
// which the browser sees a moment after the page is closed: until then a
// page opened is the old worker's still, and runs one build whole too.
async function pageOfTheNewBuild(builds) {
  for (let tries = 1; ; tries += 1) {
    const page = await browser.newPage();
    const files = watchBuilds(page, builds);
    await pageRuns(page, url());
    const run = buildsRun(await files());
    if (!(await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).waiting))) {
      assert.deepEqual(run, ['new']);
      return page;
    }
    assert.equal(run.length, 1, `one build: ${run}`);
    assert.ok(tries < 20, 'the new build never took over');
    await page.close();
    await new Promise((done) => { setTimeout(done, 500); });
  }
}

test('with main.js gone from the cache and a new build deployed, no page runs the files of two builds', () => fromItsOwnState(async () => {
  const old = await keptHashes();
  let page = await openGame(browser, url());
  await workerActivated(page);
  await page.evaluate(async (name) => (await caches.open(name)).delete('main.js'), await cacheName());
  await page.close();
  await buildAgain(folder, 'build 3');
  const builds = { old, new: await keptHashes() };

  // The old build cannot be served whole: the page runs the server's files,
  // and the new build's worker installs beside it.
  page = await browser.newPage();
  let files = watchBuilds(page, builds);
  await pageRuns(page, url());
  assert.deepEqual(buildsRun(await files()), ['new']);
  await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration())?.waiting,
    { polling: 100, timeout: 20000 });
  const reloaded = watchBuilds(page, builds);
  await pageRuns(page, url());
  assert.deepEqual(buildsRun(await reloaded()), ['new']);
  await page.close();

  // Once it is closed, the new build takes over.
  page = await pageOfTheNewBuild(builds);
  assert.deepEqual(await page.evaluate(() => caches.keys()), [await cacheName()]);
  const fresh = await filesAsServed(page);
  assert.deepEqual(fresh.served, fresh.onDisk);
  await page.close();
}));

// Asks for an update and waits for the worker it finds to be installed or
// thrown away. One already installing (the browser checks after a page is
// opened too) is waited for first, and one it has installed already counts.
const updateOutcome = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  const settled = (worker) => new Promise((done) => {
    const check = () => {
      if (['installed', 'activated', 'redundant'].includes(worker.state)) done(worker.state);
    };
    worker.addEventListener('statechange', check);
    check();
  });
  if (registration.installing) await settled(registration.installing);
  // The promise is kept once the new worker, if any, has begun to install.
  await registration.update();
  if (registration.installing) return settled(registration.installing);
  return registration.waiting ? 'installed' : 'nothing new';
});

test('a new build copied onto the server file by file is not installed half copied, and is once whole', () => fromItsOwnState(async () => {
  const staging = await mkdtemp(join(tmpdir(), 'nuukan-web-page-'));
  try {
    await cp(folder, staging, { recursive: true });
    await buildAgain(staging, 'build 4');
    const builds = { old: await keptHashes(), new: await keptHashes(staging) };
    const oldCache = await cacheName();
    let page = await openGame(browser, url());
    await workerActivated(page);

    // The worker is copied first; the rest is still the old build's.
    await cp(join(staging, 'service_worker.js'), join(folder, 'service_worker.js'));
    assert.equal(await updateOutcome(page), 'redundant');
    assert.deepEqual(await page.evaluate(() => caches.keys()), [oldCache]);
    const other = await browser.newPage();
    let files = watchBuilds(other, builds);
    await pageRuns(other, url());
    assert.deepEqual(buildsRun(await files()), ['old']);
    await other.close();

    await cp(staging, folder, { recursive: true });
    assert.equal(await updateOutcome(page), 'installed');
    await page.close();
    page = await pageOfTheNewBuild(builds);
    assert.deepEqual(await page.evaluate(() => caches.keys()), [await cacheName()]);
    await page.close();
  } finally {
    await rm(staging, { recursive: true, force: true });
  }
}));

test('two copies of the game on one origin, at /a/ and /b/, keep their own caches, and each opens offline', () => fromItsOwnState(async () => {
  const root = await mkdtemp(join(tmpdir(), 'nuukan-web-two-'));
  const two = { server: null };
  try {
    await cp(pageFolder, join(root, 'a'), { recursive: true });
    await cp(pageFolder, join(root, 'b'), { recursive: true });
    await buildAgain(join(root, 'b'), 'the copy at b');
    two.server = await serve(root, 0);
    const base = `http://127.0.0.1:${two.server.address().port}/`;
    const names = { a: await cacheName(join(root, 'a'), '/a/'), b: await cacheName(join(root, 'b'), '/b/') };

    let page = await openGame(browser, `${base}a/`);
    await workerActivated(page);
    // Caches named before they were named by their scope: /b/'s goes when
    // its worker takes over, /a/'s stays.
    await page.evaluate(async (base) => {
      await (await caches.open('nuukan-game-0.9.0-00000000000000aa')).put(`${base}a/index.html`, new Response('a'));
      await (await caches.open('nuukan-game-0.9.0-00000000000000bb')).put(`${base}b/index.html`, new Response('b'));
    }, base);
    await page.close();
    page = await openGame(browser, `${base}b/`);
    await workerActivated(page);
    assert.deepEqual((await page.evaluate(() => caches.keys())).sort(),
      [names.a, names.b, 'nuukan-game-0.9.0-00000000000000aa'].sort());
    await page.close();

    two.server.closeAllConnections();
    await new Promise((done) => { two.server.close(done); });
    for (const copy of ['a', 'b']) {
      page = await openOffline(`${base}${copy}/`);
      await page.waitForFunction(() => window.nuukanPage?.list, { polling: 50, timeout: 20000 });
      await playARound(page);
      const served = await filesAsServed(page, join(root, copy));
      assert.deepEqual(served.served, served.onDisk, copy);
      await page.close();
    }
  } finally {
    if (two.server?.listening) {
      two.server.closeAllConnections();
      await new Promise((done) => { two.server.close(done); });
    }
    await rm(root, { recursive: true, force: true });
  }
}));

// With no service worker between: what any browser gets from a server
// that serves a broken copy.
for (const [what, file, answer] of [
  ['main.js is not a script', 'main.js', async () => ({ status: 200, contentType: 'text/javascript', body: 'this is not a script (' })],
  ['nuukan.wasm is cut to 1,000 bytes', 'nuukan.wasm', async () => ({
    status: 200, contentType: 'application/wasm', body: (await readFile(join(pageFolder, 'nuukan.wasm'))).subarray(0, 1000),
  })],
  ['nuukan.js is missing', 'nuukan.js', async () => ({ status: 404, contentType: 'text/plain', body: 'not found\n' })],
  ['painter.js is missing', 'painter.js', async () => ({ status: 404, contentType: 'text/plain', body: 'not found\n' })],
]) {
  test(`a page whose ${what} says in one line that it cannot start`, () => fromItsOwnState(async () => {
    const page = await browser.newPage();
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    const body = await answer();
    page.on('request', (request) => (new URL(request.url()).pathname === `/${file}`
      ? request.respond(body) : request.continue()));
    await page.goto(url(), { waitUntil: 'load' });
    assert.equal(await failureShown(page), failureLine);
    assert.equal(await page.$('#game'), null);
    assert.equal(await page.$$eval('#failure', (lines) => lines.length), 1);
    await page.close();
  }));
}

// A host other than the machine's own over plain HTTP is no secure origin:
// the browser gives it no service worker, no Web Locks and no
// crypto.randomUUID, and the game plays online all the same.
test('over plain HTTP on another host the game plays, online only', () => fromItsOwnState(async () => {
  const profile = await newProfile();
  const insecure = await launch({ profile, args: ['--host-resolver-rules=MAP nuukan.test 127.0.0.1'] });
  try {
    const page = await openGame(insecure, `http://nuukan.test:${port}/`, { before: [steppedClock] });
    assert.deepEqual(await page.evaluate(() => [window.isSecureContext, 'serviceWorker' in navigator, 'locks' in navigator]),
      [false, false, false]);
    await playARound(page);
    assert.deepEqual(page.problems, []);
    assert.equal(await page.$('#failure'), null);
  } finally {
    await insecure.close();
    await removeProfile(profile);
  }
}));
