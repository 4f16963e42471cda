#!/usr/bin/env node
// Measures the browser build in headless chromium, as a player runs it: the
// page's sizes raw and gzipped; navigation to the first frame painted on a
// first visit and on a repeat one served by the service worker, and its
// cache; a first visit on a phone (Pixel 5 upright, its CPU four times slower
// than this machine's): the layout shift and the first frame; the main
// thread's busy share on the title and play screens, on the desktop and on
// the slowed phone held sideways; Lighthouse's mobile figures behind a plain
// server and behind one that compresses; the time a frame spends in wasm and
// in JavaScript on each screen, and the real length of a round. Prints one
// line per figure.
//
//   node scripts/measure-web.mjs [--only=NAME,...] [--runs=N] [page folder...]
//
// Given several folders (say this build and an older one), it measures each
// figure for every folder in turn, visit by visit, so that a busy machine
// weighs on all of them alike. Beside each phone and busy-share figure stands
// the same figure for bench/bare_title/, a bare page that moves the title
// screen's two pictures over its texts drawn once. The per-call timings and
// the round are taken of the first folder only. NAME is one of sizes,
// visits, phone, busy, lighthouse, calls; N replaces the number of runs
// that each figure takes by default.
import { cp, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { KnownDevices } from 'puppeteer-core';
import lighthouse from 'lighthouse';
import { serve } from './static-server.mjs';
import {
  emulate, inFreshBrowser, items, openGame, runFrames, steppedClock, waitForScreen,
} from '../tests/web/browser.mjs';

const options = process.argv.slice(2).filter((arg) => arg.startsWith('--'));
const folders = process.argv.slice(2).filter((arg) => !arg.startsWith('--'));
if (folders.length === 0) folders.push(process.env.NUUKAN_WEB_PAGE ?? 'build-web');
const only = options.find((arg) => arg.startsWith('--only='))?.slice('--only='.length).split(',');
const wanted = (name) => !only || only.includes(name);
// How many runs of each figure, for every page: each section's own default
// unless given.
const runsGiven = Number(options.find((arg) => arg.startsWith('--runs='))?.slice('--runs='.length)) || null;
const runs = (count) => runsGiven ?? count;

const desktop = { width: 1200, height: 800 };
const phoneUpright = KnownDevices['Pixel 5'];
const phoneSideways = KnownDevices['Pixel 5 landscape'];
const phoneSlowdown = 4;

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const range = (values) => `${Math.min(...values)} to ${Math.max(...values)}`;
// One figure for every page measured, each as the median of its runs.
function showFigure(name, byPage, unit, digits = 0) {
  const shown = byPage.map(({ label, values }) => {
    const fixed = values.map((value) => Number(value.toFixed(digits)));
    return `${label} ${median(fixed)}${unit} (${values.length}: ${range(fixed)}${unit})`;
  });
  console.log(`${name}: ${shown.join('; ')}`);
}

// Runs `measure(page)` `count` times for every page, one after the other.
async function alternately(pages, count, measure) {
  const byPage = pages.map((page) => ({ label: page.label, values: [] }));
  for (let i = 0; i < count; i++) {
    for (const [n, page] of pages.entries()) byPage[n].values.push(await measure(page));
  }
  return byPage;
}

async function sizes(folder) {
  const size = async (file) => {
    const bytes = await readFile(join(folder, file));
    return [bytes.length, gzipSync(bytes, { level: 9 }).length];
  };
  const show = (name, [raw, gzipped]) =>
    console.log(`${folder}: ${name}: ${(raw / 1024).toFixed(1)} KiB, gzipped ${(gzipped / 1024).toFixed(1)} KiB`);
  show('nuukan.wasm', await size('nuukan.wasm'));
  show('nuukan.js (emscripten)', await size('nuukan.js'));
  const ours = (await readdir(folder)).filter((f) => f.endsWith('.js') && f !== 'nuukan.js');
  const total = [0, 0];
  for (const file of [...ours, 'page.css', 'index.html']) (await size(file)).forEach((n, i) => { total[i] += n; });
  show(`the page's own ${ours.join(', ')}, page.css and index.html`, total);
  const fonts = (await readdir(join(folder, 'fonts'))).filter((f) => f.endsWith('.woff2'));
  for (const font of fonts) show(`fonts/${font}`, await size(join('fonts', font)));
  // Every file the service worker keeps is every file the page can load.
  const worker = await readFile(join(folder, 'service_worker.js'), 'utf8');
  const kept = Object.keys(JSON.parse(worker.match(/const files = (\{[\s\S]*?\});/)[1]));
  const whole = [0, 0];
  for (const file of kept) (await size(file)).forEach((n, i) => { whole[i] += n; });
  show(`the whole page, the ${kept.length} files kept for offline play`, whole);
}

// What the page's cache holds once the service worker has filled it.
async function cacheSize(page) {
  return page.evaluate(async () => {
    let bytes = 0;
    let files = 0;
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      for (const request of await cache.keys()) {
        bytes += (await (await cache.match(request)).arrayBuffer()).byteLength;
        files += 1;
      }
    }
    return { bytes, files };
  });
}

// A first visit with a fresh profile, the service worker's install after it,
// and a repeat visit served by it, on the desktop; seven times, since one
// visit on a busy machine says little.
async function visits(pages, count = runs(7)) {
  const figures = { first: [], worker: [], repeat: [] };
  const caches = {};
  const byPage = await alternately(pages, count, (served) => inFreshBrowser(async (browser) => {
    const page = await browser.newPage();
    await page.goto(served.url);
    await page.waitForFunction(() => window.nuukanPage?.firstFrameAt, { polling: 20 });
    const first = await page.evaluate(() => window.nuukanPage.firstFrameAt);
    const worker = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      while (registration.active.state !== 'activated') await new Promise((done) => setTimeout(done, 20));
      return performance.now();
    });
    caches[served.label] = await cacheSize(page);
    await page.reload();
    await page.waitForFunction(() => window.nuukanPage?.firstFrameAt, { polling: 20 });
    if (!(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)))) throw new Error('the repeat visit was not served by the service worker');
    return { first, worker, repeat: await page.evaluate(() => window.nuukanPage.firstFrameAt) };
  }));
  for (const name of Object.keys(figures)) {
    figures[name] = byPage.map(({ label, values }) => ({ label, values: values.map((v) => v[name]) }));
  }
  showFigure('navigation to the first frame painted, first visit, desktop', figures.first, ' ms');
  showFigure('the service worker active, first visit', figures.worker, ' ms');
  showFigure('navigation to the first frame painted, repeat visit from the cache', figures.repeat, ' ms');
  for (const [label, cache] of Object.entries(caches)) {
    console.log(`${label}: the service worker's cache: ${cache.files} files, ${(cache.bytes / 1024).toFixed(1)} KiB`);
  }
}

// Every layout shift the page sees, from its first layout on, and its
// largest contentful paint (which is never the canvas: chromium leaves
// canvases out).
const watchShifts = () => {
  window.nuukanShift = 0;
  new PerformanceObserver((list) => {
    for (const shift of list.getEntries()) if (!shift.hadRecentInput) window.nuukanShift += shift.value;
  }).observe({ type: 'layout-shift', buffered: true });
  new PerformanceObserver((list) => {
    for (const paint of list.getEntries()) {
      window.nuukanLargestPaint = { at: paint.startTime, what: paint.element?.id || paint.element?.nodeName || paint.url };
    }
  }).observe({ type: 'largest-contentful-paint', buffered: true });
};

// The game's page, or the bare one, open and idle on its first screen:
// every face loaded, and a second more for what follows the first frame.
async function openPage(browser, served, { device, slowdown = 1, before = [] } = {}) {
  const page = await browser.newPage();
  if (slowdown > 1) await page.emulateCPUThrottling(slowdown);
  await emulate(page, device);
  for (const script of [watchShifts, ...before]) await page.evaluateOnNewDocument(script);
  await page.goto(served.url);
  if (served.bare) {
    await page.waitForFunction(() => window.barePage?.firstFrameAt, { polling: 20, timeout: 60000 });
  } else {
    await page.waitForFunction(() => window.nuukanPage?.everyFaceLoaded, { polling: 20, timeout: 60000 });
  }
  await new Promise((done) => setTimeout(done, 1000));
  return page;
}

const firstFrameOf = (page) => page.evaluate(() => (window.barePage ?? window.nuukanPage).firstFrameAt);

// A fresh visit on the slowed phone held upright.
async function phone(pages, count = runs(5)) {
  const byPage = await alternately(pages, count, (served) => inFreshBrowser(async (browser) => {
    const page = await openPage(browser, served, { device: phoneUpright, slowdown: phoneSlowdown });
    const largest = await page.evaluate(() => window.nuukanLargestPaint);
    return { shift: await page.evaluate(() => window.nuukanShift), first: await firstFrameOf(page), largest: largest?.at, what: largest?.what };
  }));
  const pick = (name) => byPage.map(({ label, values }) => ({ label, values: values.map((v) => v[name]) }))
    .filter(({ values }) => values.every((value) => value !== undefined));
  showFigure(`layout shift (CLS) of a first visit, Pixel 5 upright, CPU ${phoneSlowdown} × slower`, pick('shift'), '', 3);
  showFigure(`navigation to the first frame painted, the same visit`, pick('first'), ' ms');
  // The bare page has nothing but its canvas, and so no such paint.
  showFigure(`the largest contentful paint, the same visit`, pick('largest'), ' ms');
  for (const { label } of pick('largest')) {
    const what = byPage.find((page) => page.label === label).values.map((v) => v.what);
    console.log(`${label}: the largest contentful paint was ${[...new Set(what)].join(', ')}`);
  }
}

// The share of the main thread's time spent in tasks, by chromium's own
// accounting, over `seconds` of a screen left alone.
async function busyShare(page, seconds = 5) {
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const read = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map(({ name, value }) => [name, value]));
  };
  const start = await read();
  await new Promise((done) => setTimeout(done, seconds * 1000));
  const end = await read();
  await session.detach();
  return (100 * (end.TaskDuration - start.TaskDuration)) / (end.Timestamp - start.Timestamp);
}

async function busy(pages, bare, count = runs(3)) {
  const places = [
    ['title', 'desktop 1200 × 800', desktop, 1],
    ['title', `Pixel 5 sideways, CPU ${phoneSlowdown} × slower`, phoneSideways, phoneSlowdown],
    ['play', 'desktop 1200 × 800, nothing pressed', desktop, 1],
    ['play', `Pixel 5 sideways, CPU ${phoneSlowdown} × slower, nothing pressed`, phoneSideways, phoneSlowdown],
  ];
  for (const [screen, where, device, slowdown] of places) {
    const measured = screen === 'title' ? [...pages, bare] : pages;
    const byPage = await alternately(measured, count, (served) => inFreshBrowser(async (browser) => {
      const page = await openPage(browser, served, { device, slowdown });
      if (screen === 'play') {
        await page.keyboard.press('Enter');
        await waitForScreen(page, 'play');
        await new Promise((done) => setTimeout(done, 1000));
      }
      return busyShare(page);
    }));
    showFigure(`main thread busy, ${screen} screen, ${where}`, byPage, ' %', 1);
  }
}

async function lighthouseRun(url) {
  return inFreshBrowser(async (browser) => {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const { lhr } = await lighthouse(url, { port, hostname: '127.0.0.1', output: 'json', logLevel: 'error', onlyCategories: ['performance'] });
    const audit = (name) => lhr.audits[name].numericValue;
    return {
      performance: lhr.categories.performance.score * 100,
      fcp: audit('first-contentful-paint') / 1000,
      lcp: audit('largest-contentful-paint') / 1000,
      tbt: audit('total-blocking-time'),
      cls: audit('cumulative-layout-shift'),
    };
  });
}

// Lighthouse's mobile preset (a mid-range phone on a slow 4G network,
// simulated), behind a plain server and behind one that compresses.
async function lighthouseFigures(plainPages, compressedPages, count = runs(3)) {
  for (const [how, pages] of [['plain server', plainPages], ['compressing server', compressedPages]]) {
    const byPage = await alternately(pages, count, (served) => lighthouseRun(served.url));
    const pick = (name) => byPage.map(({ label, values }) => ({ label, values: values.map((v) => v[name]) }));
    showFigure(`Lighthouse mobile, ${how}: performance`, pick('performance'), '');
    showFigure(`Lighthouse mobile, ${how}: FCP`, pick('fcp'), ' s', 1);
    showFigure(`Lighthouse mobile, ${how}: LCP`, pick('lcp'), ' s', 1);
    showFigure(`Lighthouse mobile, ${how}: TBT`, pick('tbt'), ' ms');
    showFigure(`Lighthouse mobile, ${how}: CLS`, pick('cls'), '', 3);
  }
}

// The title screen as the game shows it on the desktop: its still items and
// the path of its two pictures, a frame at a time over one turn, for the
// bare page to show.
async function titleScene(served) {
  return inFreshBrowser(async (browser) => {
    const page = await openGame(browser, served.url, { before: [steppedClock], device: desktop });
    await runFrames(page, 1);
    const still = await items(page);
    const path = [];
    for (let frame = 0; frame < 429; frame++) {
      path.push((await items(page)).filter((item) => item.kind === 'picture').map((item) => [item.x, item.y]));
      await runFrames(page, 1);
    }
    const name = still.find((item) => item.kind === 'picture').name;
    return {
      size: await page.evaluate(() => window.nuukanPage.game.size),
      background: await page.evaluate(() => window.nuukanPage.game.background),
      picture: `../${await page.evaluate((name) => window.nuukanPage.game.pictureFile(name), name)}`,
      texts: still.filter((item) => item.kind === 'text'),
      ovals: still.filter((item) => item.kind === 'oval'),
      path,
    };
  });
}

// The page's calls wrapped to add up the time each takes, frame by frame.
const timeCalls = () => {
  const page = window.nuukanPage;
  const spent = { frame: 0, prepare: 0, paint: 0, frames: 0, paints: 0, worstPaint: 0 };
  const wrap = (object, name, into, onEach = () => {}) => {
    const call = object[name];
    object[name] = (...args) => {
      const start = performance.now();
      const result = call.apply(object, args);
      const took = performance.now() - start;
      spent[into] += took;
      onEach(took, result);
      return result;
    };
  };
  wrap(page.game, 'runDueFrames', 'frame', (took, ran) => { spent.frames += ran; });
  wrap(page.game, 'takeChanges', 'prepare');
  wrap(page.painter, 'paint', 'paint', (took) => { spent.paints += 1; spent.worstPaint = Math.max(spent.worstPaint, took); });
  window.nuukanSpent = spent;
};

// The same calls run back to back, a thousand frames at a time: finer than
// the page's clock can time a single call. Each loop adds one step of a
// frame's work to the one before, and the differences are what it costs.
// The game is told that one frame period passes between two calls.
async function backToBack(page, screen) {
  const [frame, listed, painted] = await page.evaluate(() => {
    const { game, painter, strings } = window.nuukanPage;
    const count = 1000;
    let now = performance.now();
    game.restartPacing();
    game.runDueFrames(now);
    const runFrame = () => {
      now += 14;
      game.runDueFrames(now);
    };
    const loop = (step) => {
      const start = performance.now();
      for (let i = 0; i < count; i++) step();
      return (performance.now() - start) / count;
    };
    const frame = loop(runFrame);
    const listed = loop(() => { runFrame(); game.takeChanges(strings); });
    const painted = loop(() => {
      runFrame();
      const changes = game.takeChanges(strings);
      if (changes) painter.paint(changes.list, changes.region, strings);
    });
    return [frame, listed, painted];
  });
  const us = (ms) => `${(ms * 1000).toFixed(1)} µs`;
  console.log(`${screen} screen, 1000 frames back to back: wasm frame ${us(frame)}, ` +
    `wasm list and region ${us(listed - frame)}, JS painting ${us(painted - listed)} a frame`);
}

// What share of the wall time the page's main thread spent in tasks, and in
// running them on a core (less of it on a machine busy with other work).
async function metrics(session) {
  const { metrics: all } = await session.send('Performance.getMetrics');
  return Object.fromEntries(all.map(({ name, value }) => [name, value]));
}

async function perScreen(page, screen, seconds) {
  const session = await page.createCDPSession();
  await session.send('Performance.enable', { timeDomain: 'timeTicks' });
  await page.evaluate(() => Object.keys(window.nuukanSpent).forEach((k) => { window.nuukanSpent[k] = 0; }));
  const start = await metrics(session);
  await new Promise((done) => setTimeout(done, seconds * 1000));
  const end = await metrics(session);
  await session.detach();
  const s = await page.evaluate(() => ({ ...window.nuukanSpent }));
  const us = (ms) => `${(ms * 1000).toFixed(0)} µs`;
  const share = (name) => `${((100 * (end[name] - start[name])) / (end.Timestamp - start.Timestamp)).toFixed(1)} %`;
  console.log(`${screen} screen, main thread busy ${share('TaskDuration')} of the time, ` +
    `${share('ThreadTime')} on a core`);
  console.log(`${screen} screen over ${seconds} s: ${s.frames} frames, ${s.paints} paints; per frame: ` +
    `wasm frame ${us(s.frame / s.frames)}, wasm list and region ${us(s.prepare / s.frames)}, ` +
    `JS painting ${us(s.paint / s.frames)} (${us(s.paint / Math.max(1, s.paints))} a paint, worst ${us(s.worstPaint)})`);
}

async function calls(served) {
  await inFreshBrowser(async (browser) => {
    const page = await openGame(browser, served.url);
    await page.evaluate(timeCalls);
    await perScreen(page, 'title', 5);
    await backToBack(page, 'title');
    await page.evaluate(() => window.addEventListener('keydown', (event) => { window.enterAt = event.timeStamp; }));
    await page.keyboard.press('Enter');
    const playAt = await waitForScreen(page, 'play');
    await perScreen(page, 'play', 5);
    const resultAt = await waitForScreen(page, 'result', 90000);
    const enterAt = await page.evaluate(() => window.enterAt);
    console.log(`round: Enter to the first result frame painted ${((resultAt - enterAt) / 1000).toFixed(3)} s, ` +
      `first board painted to first result painted ${((resultAt - playAt) / 1000).toFixed(3)} s`);
    await perScreen(page, 'result', 5);
    await backToBack(page, 'result');
    // A thousand frames are 14 s of a round: only now that it has been timed.
    await page.keyboard.press('Enter');
    await waitForScreen(page, 'title');
    await page.keyboard.press('Enter');
    await waitForScreen(page, 'play');
    await backToBack(page, 'play');
  });
}

// Serves each folder, compressed as `make serve-web` serves it or plain.
async function serveAll(plain) {
  return Promise.all(folders.map(async (folder) => {
    const server = await serve(folder, 0, { plain });
    return { label: folder, server, url: `http://127.0.0.1:${server.address().port}/` };
  }));
}

const compressed = await serveAll(false);
const plain = wanted('lighthouse') ? await serveAll(true) : [];
// The bare page beside a copy of the first folder's page, whose stylesheet,
// fonts, text layout and pictures it uses.
const bareFolder = await mkdtemp(join(tmpdir(), 'nuukan-bare-'));
let bare;
try {
  if (wanted('sizes')) for (const folder of folders) await sizes(folder);
  if (wanted('phone') || wanted('busy')) {
    await cp(folders[0], bareFolder, { recursive: true });
    const ownFolder = fileURLToPath(new URL('../bench/bare_title/', import.meta.url));
    await cp(ownFolder, join(bareFolder, 'bare'), { recursive: true });
    await writeFile(join(bareFolder, 'bare', 'scene.json'), JSON.stringify(await titleScene(compressed[0])));
    const server = await serve(bareFolder, 0);
    bare = { label: 'bare page', bare: true, server, url: `http://127.0.0.1:${server.address().port}/bare/` };
    // The stylesheet decides the canvas's size on a phone: a bare page made
    // from an older build's folder is not the one to set beside this build.
    console.log(`the bare page uses the stylesheet, fonts and pictures of ${folders[0]}`);
  }
  if (wanted('visits')) await visits(compressed);
  if (wanted('phone')) await phone([...compressed, bare]);
  if (wanted('busy')) await busy(compressed, bare);
  if (wanted('lighthouse')) await lighthouseFigures(plain, compressed);
  if (wanted('calls')) await calls(compressed[0]);
} finally {
  for (const { server } of [...compressed, ...plain, ...(bare ? [bare] : [])]) await new Promise((done) => server.close(done));
  await rm(bareFolder, { recursive: true, force: true });
}
