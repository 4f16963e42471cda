#!/usr/bin/env node
// Measures the browser build in headless chromium, as a player runs it: the
// page's sizes raw and gzipped, navigation to the first frame painted on a
// first visit and on a repeat one served by the service worker, its cache, the
// time a frame spends in wasm and in JavaScript on each screen with the main
// thread's busy share there (Chrome's own task accounting, desktop 1200 × 800,
// nothing pressed), and the real length of a round. Prints one line per figure.
//
//   node scripts/measure-web.mjs [page folder]     (default: build-web)
//
// Best run on an otherwise idle machine.
import { readFile, readdir } from 'node:fs/promises';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

process.env.NUUKAN_WEB_PAGE = process.argv[2] ?? process.env.NUUKAN_WEB_PAGE ?? 'build-web';
const { launch, newProfile, openGame, pageFolder, removeProfile, startServer, waitForScreen } =
  await import('../tests/web/browser.mjs');

async function sizes() {
  const size = async (file) => {
    const bytes = await readFile(join(pageFolder, file));
    return [bytes.length, gzipSync(bytes, { level: 9 }).length];
  };
  const show = (name, [raw, gzipped]) =>
    console.log(`${name}: ${(raw / 1024).toFixed(1)} KiB, gzipped ${(gzipped / 1024).toFixed(1)} KiB`);
  show('nuukan.wasm', await size('nuukan.wasm'));
  show('nuukan.js (emscripten)', await size('nuukan.js'));
  const ours = (await readdir(pageFolder)).filter((f) => f.endsWith('.js') && f !== 'nuukan.js');
  const total = [0, 0];
  for (const file of [...ours, 'index.html']) (await size(file)).forEach((n, i) => { total[i] += n; });
  show(`the page's own ${ours.join(', ')}, page.css and index.html`, total);
  const fonts = (await readdir(join(pageFolder, 'fonts'))).filter((f) => f.endsWith('.woff2'));
  for (const font of fonts) show(`fonts/${font}`, await size(join('fonts', font)));
  // Every file the service worker keeps is every file the page can load.
  const worker = await readFile(join(pageFolder, 'service_worker.js'), 'utf8');
  const kept = JSON.parse(worker.match(/const files = (\[.*\]);/)[1].replaceAll("'", '"'));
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

// Wraps the page's calls to add up the time each takes, frame by frame.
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

// A first visit with a fresh profile, the service worker's install after it,
// and a repeat visit served by it; seven times, since one visit on a busy
// machine says little. Prints the medians and the ranges.
async function visits(server, count = 7) {
  const figures = { first: [], worker: [], repeat: [] };
  let cache;
  for (let i = 0; i < count; i++) {
    const profile = await newProfile();
    const browser = await launch({ profile });
    try {
      const page = await browser.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => window.nuukanPage?.firstFrameAt, { polling: 20 });
      figures.first.push(await page.evaluate(() => window.nuukanPage.firstFrameAt));
      figures.worker.push(await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        while (registration.active.state !== 'activated') await new Promise((done) => setTimeout(done, 20));
        return performance.now();
      }));
      cache = await cacheSize(page);
      await page.reload();
      await page.waitForFunction(() => window.nuukanPage?.firstFrameAt, { polling: 20 });
      if (!(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)))) throw new Error('the repeat visit was not served by the service worker');
      figures.repeat.push(await page.evaluate(() => window.nuukanPage.firstFrameAt));
    } finally {
      await browser.close();
      await removeProfile(profile);
    }
  }
  const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1].toFixed(0);
  const range = (values) => `${Math.min(...values).toFixed(0)} to ${Math.max(...values).toFixed(0)}`;
  const show = (name, values) => console.log(`${name}: median ${median(values)} ms of ${count} (${range(values)})`);
  show('navigation to the first frame painted, first visit', figures.first);
  show('the service worker active, first visit', figures.worker);
  show('navigation to the first frame painted, repeat visit from the cache', figures.repeat);
  console.log(`the service worker's cache: ${cache.files} files, ${(cache.bytes / 1024).toFixed(1)} KiB`);
}

await sizes();
const server = await startServer();
await visits(server);
const profile = await newProfile();
const browser = await launch({ profile });
try {
  const page = await openGame(browser, server.url);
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
} finally {
  await browser.close();
  await server.close();
  await removeProfile(profile);
}
