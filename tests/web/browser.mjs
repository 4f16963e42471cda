// Headless Debian chromium, driven by puppeteer-core, against the page on a
// static server on 127.0.0.1, on a free port of the system's choosing so that
// test runs side by side never meet. Nothing here downloads a browser.
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';
import { serve } from '../../scripts/static-server.mjs';

export const pageFolder = process.env.NUUKAN_WEB_PAGE ?? 'build-web';
const chromium = process.env.NUUKAN_CHROMIUM ?? '/usr/bin/chromium';

export async function startServer() {
  const server = await serve(pageFolder, 0);
  const { port } = server.address();
  return { url: `http://127.0.0.1:${port}/`, close: () => new Promise((done) => server.close(done)) };
}

export async function newProfile() {
  return mkdtemp(join(tmpdir(), 'nuukan-web-profile-'));
}

export async function removeProfile(folder) {
  await rm(folder, { recursive: true, force: true });
}

// A browser with a fresh profile of its own for one test, closed and its
// profile removed however the test ends.
export async function inFreshBrowser(work) {
  const profile = await newProfile();
  const browser = await launch({ profile });
  try {
    return await work(browser);
  } finally {
    await browser.close();
    await removeProfile(profile);
  }
}

// One server and one browser with a fresh profile for a test file's whole
// run: their fields are set once the file's first test is about to start.
export function browserForTheFile() {
  const shared = {};
  before(async () => {
    shared.server = await startServer();
    shared.profile = await newProfile();
    shared.browser = await launch({ profile: shared.profile });
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
    await removeProfile(shared.profile);
  });
  return shared;
}

// The network is closed here, and chromium as root needs --no-sandbox. The
// browser runs in a home of its own inside its profile, as the end-to-end
// tests of the desktop game do, so that a player's own fontconfig cannot
// change what the tests see.
export async function launch({ profile, env = {}, scale = 1, args = [] } = {}) {
  if (!profile) throw new Error('launch needs a profile of its own');
  const home = join(profile, 'home');
  await mkdir(home, { recursive: true });
  const ownEnv = { ...process.env, HOME: home };
  for (const name of ['XDG_CONFIG_HOME', 'XDG_DATA_HOME', 'XDG_CACHE_HOME', 'FONTCONFIG_FILE']) delete ownEnv[name];
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    env: { ...ownEnv, ...env },
    defaultViewport: { width: 1200, height: 800, deviceScaleFactor: scale },
    // Waiting out a whole round is one call that lasts over a minute.
    protocolTimeout: 180000,
    args: [
      '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-default-apps', '--disable-extensions', '--mute-audio',
      '--blink-settings=primaryPointerType=4,primaryHoverType=2,availablePointerTypes=4,availableHoverTypes=2',
      ...args,
    ],
  });
}

// Replaces the page's clock (its animation frames, its timers and
// performance.now) by one the test advances, so that a minute of play takes
// a moment. The pacing sees the time pass as it would. As in a browser, a
// hidden page gets no animation frames while its time passes; its timers
// still fire. It counts the animation frames and the timers the page asks
// for.
export const steppedClock = () => {
  const waiting = [];
  const timers = new Map();
  let timerId = 0;
  let now = 0;
  window.requestAnimationFrame = (callback) => {
    window.nuukanClock.framesAsked += 1;
    waiting.push(callback);
  };
  window.setTimeout = (callback, delay = 0, ...args) => {
    window.nuukanClock.timersSet += 1;
    timerId += 1;
    timers.set(timerId, { due: now + Math.max(0, Number(delay) || 0), run: () => callback(...args) });
    return timerId;
  };
  window.clearTimeout = (id) => timers.delete(id);
  performance.now = () => now;
  // The timers due by now, earliest first; one set by another for later waits.
  const fireTimers = () => {
    for (let fired = 0; fired < 10000; fired++) {
      let next = null;
      for (const [id, timer] of timers) if (timer.due <= now && (!next || timer.due < next[1].due)) next = [id, timer];
      if (!next) return;
      timers.delete(next[0]);
      next[1].run();
    }
  };
  window.nuukanClock = {
    framesAsked: 0,
    timersSet: 0,
    advance(milliseconds, step = 1000) {
      for (let left = milliseconds; left > 0; left -= step) {
        now += Math.min(step, left);
        fireTimers();
        if (document.visibilityState === 'hidden') continue;
        for (const callback of waiting.splice(0)) callback(now);
      }
    },
  };
};

// Every breach of the page's content security policy, as the page saw it.
const watchPolicy = () => {
  window.nuukanViolations = [];
  document.addEventListener('securitypolicyviolation', (event) => {
    window.nuukanViolations.push(`${event.effectiveDirective} ${event.blockedURI} ${event.sourceFile}:${event.lineNumber}`);
  });
};

export const violations = (page) => page.evaluate(() => window.nuukanViolations);

// `device` is one of puppeteer's KnownDevices, or a viewport.
export async function emulate(page, device) {
  if (device?.viewport) await page.emulate(device);
  else if (device) await page.setViewport(device);
}

// `opener` is a browser or a browser context; `device` one of puppeteer's
// KnownDevices, or a viewport; `slowdown` how many times slower the CPU
// runs, as on a phone.
export async function openGame(opener, url, { before = [], device, slowdown = 1 } = {}) {
  const page = await opener.newPage();
  if (slowdown > 1) await page.emulateCPUThrottling(slowdown);
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  await emulate(page, device);
  for (const script of [watchPolicy, ...before]) await page.evaluateOnNewDocument(script);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.nuukanPage?.list, { timeout: 20000, polling: 50 });
  page.problems = problems;
  return page;
}

// A marked cell's fill as the list carries colours: as the game reads "red".
export const markedFill = '#ff0000';

// The items of the list as last painted, with their strings.
export async function items(page) {
  return page.evaluate(() => {
    const { list, strings } = window.nuukanPage;
    const found = [];
    for (let at = 0; at < list.length; at += 9) {
      const n = Array.from(list.subarray(at, at + 9));
      if (n[0] === 0) found.push({ kind: 'text', x: n[1], y: n[2], string: strings[n[3]], colour: strings[n[4]], font: strings[n[5]] });
      if (n[0] === 1) found.push({ kind: 'rectangle', box: n.slice(1, 5), fill: strings[n[5]] });
      if (n[0] === 2) found.push({ kind: 'oval', box: n.slice(1, 5), fill: strings[n[5]] });
      if (n[0] === 3) found.push({ kind: 'picture', x: n[1], y: n[2], name: n[3] });
    }
    return found;
  });
}

export async function texts(page) {
  return (await items(page)).filter((item) => item.kind === 'text').map((item) => item.string);
}

export function screenOf(strings) {
  if (strings.includes('Time is up!')) return 'result';
  if (strings.some((s) => s.endsWith('ポイント!'))) return 'play';
  if (strings.includes('ヌーカンを探せ')) return 'title';
  return 'none';
}

// Resolves with the time of the animation frame that first painted the
// screen, by the page's own clock: free of the delays of the test's
// connection to the browser and of when the check itself gets to run.
export async function waitForScreen(page, screen, timeout = 10000) {
  const shownAt = await page.waitForFunction(
    (wanted) => {
      const { list, strings } = window.nuukanPage;
      const all = [];
      for (let at = 0; at < list.length; at += 9) if (list[at] === 0) all.push(strings[list[at + 3]]);
      const now = all.includes('Time is up!') ? 'result'
        : all.some((s) => s.endsWith('ポイント!')) ? 'play'
          : all.includes('ヌーカンを探せ') ? 'title' : 'none';
      return now === wanted && window.nuukanPage.paintedAt;
    },
    { timeout, polling: 'raf' },
    screen,
  );
  return shownAt.jsonValue();
}

// Where the middle of a canvas pixel is on the page, at whatever size the
// canvas is shown.
export async function onPage(page, x, y) {
  const box = await (await page.$('#game')).boundingBox();
  return [box.x + ((x + 0.5) * box.width) / 1100, box.y + ((y + 0.5) * box.height) / 700];
}

// The canvas pixel under a canvas point, clicked as a player would.
export async function clickCanvas(page, x, y, button = 'left') {
  await page.mouse.click(...(await onPage(page, x, y)), { button });
}

export async function tapCanvas(page, x, y) {
  await page.touchscreen.tap(...(await onPage(page, x, y)));
}

// A hash of the canvas pixels in a box of canvas pixels.
export async function pixelsOf(page, [x0, y0, x1, y1]) {
  return page.evaluate((x0, y0, x1, y1) => {
    const canvas = document.getElementById('game');
    const ratio = canvas.width / 1100;
    const data = canvas.getContext('2d').getImageData(x0 * ratio, y0 * ratio, (x1 - x0) * ratio, (y1 - y0) * ratio).data;
    let hash = 2166136261;
    for (let i = 0; i < data.length; i++) hash = Math.imul(hash ^ data[i], 16777619) >>> 0;
    return hash;
  }, x0, y0, x1, y1);
}

// Every copy of the word on the board, by cells (column, row) in order.
export function copiesOnBoard(boardItems) {
  const word = [...'ヌーカン'];
  const letter = new Map();
  for (const item of boardItems) {
    if (item.kind !== 'text') continue;
    const column = Math.round((item.x - 75) / 50);
    const row = Math.round((item.y - 75) / 50);
    if (column >= 0 && column < 12 && row >= 0 && row < 12 && item.x === 75 + 50 * column && item.y === 75 + 50 * row) {
      letter.set(`${column},${row}`, item.string);
    }
  }
  const copies = [];
  for (let column = 0; column < 12; column++) {
    for (let row = 0; row < 12; row++) {
      for (const [dx, dy] of [[1, 0], [0, 1]]) {
        const cells = word.map((_, i) => [column + dx * i, row + dy * i]);
        if (cells.every(([x, y], i) => letter.get(`${x},${y}`) === word[i])) copies.push(cells);
      }
    }
  }
  return copies;
}

export const cellCentre = ([column, row]) => [75 + 50 * column, 75 + 50 * row];

// Moves the stepped clock on until the game has run `count` more frames. The
// pacing may let a step pass without a frame (a tab shown again starts its
// count afresh), so the steps are counted in frames, not milliseconds.
export async function runFrames(page, count, step = 14) {
  await page.evaluate((count, step) => {
    const until = window.nuukanPage.frames + count;
    for (let i = 0; i < 100000 && window.nuukanPage.frames < until; i++) window.nuukanClock.advance(step, step);
  }, count, step);
}

// A round is 4,286 frames; the clock runs a second at a time to its end.
export const runRound = (page) => runFrames(page, 4300, 1000);
