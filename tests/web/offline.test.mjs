// The page as an installed web app: its manifest, play with no network after
// one visit (after a browser restart too), and a new build taking over whole.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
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
// test ends, however it ends.
function servedCopy(folder) {
  const copy = { folder, port: undefined, server: undefined };
  copy.start = async () => {
    copy.server = await serve(folder, copy.port ?? 0);
    copy.port = copy.server.address().port;
  };
  copy.stop = () => new Promise((done) => {
    copy.server.closeAllConnections();
    copy.server.close(done);
  });
  copy.url = () => `http://127.0.0.1:${copy.port}/`;
  return copy;
}

async function fromItsOwnState(work) {
  const own = servedCopy(await mkdtemp(join(tmpdir(), 'nuukan-web-page-')));
  const profile = await newProfile();
  try {
    await cp(pageFolder, own.folder, { recursive: true });
    await own.start();
    own.profile = profile;
    own.browser = await launch({ profile });
    return await work(own);
  } finally {
    await own.browser?.close();
    if (own.server?.listening) await own.stop();
    await removeProfile(profile);
    await rm(own.folder, { recursive: true, force: true });
  }
}

const workerSource = (folder) => readFile(join(folder, 'service_worker.js'), 'utf8');
const keptFiles = async (folder) => JSON.parse((await workerSource(folder)).match(/const files = (\[.*\]);/)[1].replaceAll("'", '"'));
const cacheName = async (folder) => (await workerSource(folder)).match(/const cacheName = '(.*)';/)[1];

const workerActivated = (page) => page.waitForFunction(async () => {
  const registration = await navigator.serviceWorker.ready;
  return registration.active.state === 'activated';
}, { polling: 100, timeout: 20000 });

// Each kept file as the page gets it, hashed, against the one on disk.
async function filesAsServed(page, folder) {
  const files = await keptFiles(folder);
  const served = await page.evaluate(async (files) => {
    const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
    const hashes = {};
    for (const file of files) hashes[file] = hex(await crypto.subtle.digest('SHA-256', await (await fetch(file)).arrayBuffer()));
    return hashes;
  }, files);
  const onDisk = {};
  for (const file of files) onDisk[file] = createHash('sha256').update(await readFile(join(folder, file))).digest('hex');
  return { served, onDisk };
}

async function playARound(page) {
  await runFrames(page, 1);
  assert.equal(screenOf(await texts(page)), 'title');
  await page.keyboard.press('Enter');
  await runFrames(page, 2);
  assert.equal(screenOf(await texts(page)), 'play');
  await runRound(page);
  assert.equal(screenOf(await texts(page)), 'result');
}

test('the manifest names the game, is served as a manifest, every icon has the size it declares, and the game installs', () => fromItsOwnState(async ({ url, browser }) => {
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

test('every file the page asks for, up to all its faces and both files of each picture, is kept', () => fromItsOwnState(async ({ url, browser, folder }) => {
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
  const kept = await keptFiles(folder);
  assert.deepEqual([...asked].filter((file) => !kept.includes(file)), []);
  for (const file of ['tensin.png', 'tensin@2x.png', 'timer_nu.png', 'timer_nu@2x.png']) {
    assert.ok(asked.has(file), `${file} is not asked for`);
  }
  await page.close();
}));

test('after one visit the game loads and plays with no network, after a browser restart too', () => fromItsOwnState(async (own) => {
  const { url } = own;
  let page = await openGame(own.browser, url());
  await workerActivated(page);
  await page.reload({ waitUntil: 'load' });
  assert.ok(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)));
  await page.close();

  await own.stop();
  page = await openGame(own.browser, url(), { before: [steppedClock] });
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.nuukanPage?.list, { polling: 50 });
  await playARound(page);
  assert.deepEqual(await violations(page), []);
  await own.browser.close();

  own.browser = await launch({ profile: own.profile });
  page = await own.browser.newPage();
  await page.setOfflineMode(true);
  await page.evaluateOnNewDocument(steppedClock);
  await page.goto(url(), { waitUntil: 'load' });
  await page.waitForFunction(() => window.nuukanPage?.list, { polling: 50 });
  await playARound(page);
  await page.close();
}));

test('a new build is kept under a new cache, and the next visit gets its files whole', () => fromItsOwnState(async ({ folder, url, browser }) => {
  const oldCache = await cacheName(folder);
  let page = await openGame(browser, url());
  const old = await filesAsServed(page, folder);
  assert.deepEqual(old.served, old.onDisk);

  // The page built again with a change: its service worker is made again.
  await writeFile(join(folder, 'main.js'), `${await readFile(join(folder, 'main.js'), 'utf8')}// built again\n`);
  const version = (await cacheName(folder)).split('-')[2];
  execFileSync('cmake', [`-DPAGE=${folder}`, `-DVERSION=${version}`, `-DFILES=${(await keptFiles(folder)).join('|')}`,
    '-DTEMPLATE=src/frontends/web/page/service_worker.js.in', '-P', 'src/frontends/web/service_worker.cmake']);
  const newCache = await cacheName(folder);
  assert.notEqual(newCache, oldCache);

  // The open page finds the new build, and runs on with the old one alone.
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration?.waiting;
  }, { polling: 100, timeout: 20000 });
  const stillOld = await filesAsServed(page, folder);
  assert.deepEqual(stillOld.served, old.served);
  await page.close();

  page = await openGame(browser, url());
  const fresh = await filesAsServed(page, folder);
  assert.deepEqual(fresh.served, fresh.onDisk);
  assert.deepEqual(await page.evaluate(() => caches.keys()), [newCache]);
  await page.close();
}));
