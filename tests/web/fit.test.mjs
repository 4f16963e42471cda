// The canvas on every screen a player opens the page on: whole, in its own
// shape, never over 1 : 1, sharp, following the window mid-round, and with
// no breach of the page's content security policy.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { KnownDevices } from 'puppeteer-core';
import {
  browserForTheFile, cellCentre, clickCanvas, items, markedFill, openGame, runFrames, screenOf, steppedClock, texts,
  violations,
} from './browser.mjs';

const shared = browserForTheFile();

const screens = [
  ['a small desktop window', { width: 800, height: 600 }],
  ['a netbook', { width: 1024, height: 600 }],
  ["a laptop's browser", { width: 1366, height: 657 }],
  ['a full HD desktop', { width: 1920, height: 1080 }],
  ['a tall desktop window on a HiDPI screen', { width: 510, height: 860, deviceScaleFactor: 2 }],
  ['a desktop window at 150 %', { width: 987, height: 611, deviceScaleFactor: 1.5 }],
  ['Pixel 5', KnownDevices['Pixel 5']],
  ['Pixel 5 in landscape', KnownDevices['Pixel 5 landscape']],
  ['iPhone 13', KnownDevices['iPhone 13']],
  ['iPhone 13 in landscape', KnownDevices['iPhone 13 landscape']],
  ['iPad in landscape', KnownDevices['iPad landscape']],
];

const layoutOf = (page) => page.evaluate(() => {
  const canvas = document.getElementById('game');
  const box = (element) => {
    if (!element.checkVisibility()) return null;
    const { x, y, width, height } = element.getBoundingClientRect();
    return { x, y, width, height };
  };
  return {
    canvas: box(canvas),
    store: { width: canvas.width, height: canvas.height },
    keys: [...document.querySelectorAll('#keys button')].map(box),
    hint: box(document.getElementById('turn-hint')),
    view: { width: window.visualViewport.width, height: window.visualViewport.height },
    ratio: window.devicePixelRatio,
  };
});

// The layout with the canvas shown `more` CSS pixels wider, in its shape,
// measured at once and put back before the page can fit it again.
const layoutGrownBy = (page, more) => page.evaluate(async (more) => {
  const canvas = document.getElementById('game');
  const { width, height } = canvas.style;
  const shown = canvas.getBoundingClientRect();
  canvas.style.width = `${shown.width + more}px`;
  canvas.style.height = `${((shown.width + more) * 700) / 1100}px`;
  const box = (element) => {
    if (!element.checkVisibility()) return null;
    const { x, y, width: w, height: h } = element.getBoundingClientRect();
    return { x, y, width: w, height: h };
  };
  const grown = {
    canvas: box(canvas),
    keys: [...document.querySelectorAll('#keys button')].map(box),
    hint: box(document.getElementById('turn-hint')),
    view: { width: window.visualViewport.width, height: window.visualViewport.height },
  };
  canvas.style.width = width;
  canvas.style.height = height;
  return grown;
}, more);

const inside = (box, view) => box.x >= 0 && box.y >= 0 && box.x + box.width <= view.width + 0.01
  && box.y + box.height <= view.height + 0.01;
const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

describe('the canvas fits', () => {
  for (const [name, device] of screens) {
    test(name, async () => {
      const context = await shared.browser.createBrowserContext();
      const page = await openGame(context, shared.server.url, { device });
      const { canvas, store, keys, hint, view, ratio } = await layoutOf(page);
      assert.ok(inside(canvas, view), `${JSON.stringify(canvas)} in ${JSON.stringify(view)}`);
      assert.ok(Math.abs(canvas.width / canvas.height / (1100 / 700) - 1) < 0.01, JSON.stringify(canvas));
      assert.ok(canvas.width <= 1100 && canvas.height <= 700);
      // As large as the room left beside the keys and the hint allows: shown
      // three CSS pixels wider, the canvas, the keys or the hint would no
      // longer fit the window, or would overlap.
      const landscape = view.width > view.height;
      if (canvas.width < 1100) {
        const grown = await layoutGrownBy(page, 3);
        const stillFits = inside(grown.canvas, grown.view)
          && grown.keys.filter(Boolean).every((key) => inside(key, grown.view) && !overlap(key, grown.canvas))
          && (!grown.hint || (inside(grown.hint, grown.view) && !overlap(grown.hint, grown.canvas)));
        assert.ok(!stillFits, `${JSON.stringify(canvas)} could be larger: ${JSON.stringify(grown)}`);
      }
      // The backing store is the shown size times the ratio, rounded.
      assert.equal(store.width, Math.round(canvas.width * ratio), `${store.width} for ${canvas.width} × ${ratio}`);
      assert.equal(store.height, Math.round(canvas.height * ratio), `${store.height} for ${canvas.height} × ${ratio}`);
      const touch = Boolean(device.viewport?.hasTouch);
      assert.equal(keys.every(Boolean), touch, 'the keys are shown on touch screens only');
      for (const key of keys.filter(Boolean)) {
        assert.ok(key.width >= 44 && key.height >= 44, JSON.stringify(key));
        assert.ok(inside(key, view) && !overlap(key, canvas), JSON.stringify(key));
        assert.ok(landscape ? key.x >= canvas.x + canvas.width : key.y >= canvas.y + canvas.height, JSON.stringify(key));
      }
      // A cell under 24 CSS px on a phone held upright asks for it to be
      // turned; a desktop window, which cannot turn, never does.
      const smallCells = (canvas.width / 1100) * 50 < 24;
      assert.equal(Boolean(hint), smallCells && view.height > view.width && touch);
      if (hint) assert.ok(inside(hint, view) && !overlap(hint, canvas));
      assert.deepEqual(await violations(page), []);
      assert.deepEqual(page.problems, []);
      await context.close();
    });
  }
});

describe('on a desktop with a mouse', () => {
  test('the keys are not shown and the canvas is as it always was, until a first touch', async () => {
    const page = await openGame(shared.browser, shared.server.url);
    const before = await layoutOf(page);
    assert.deepEqual(before.canvas, { x: 50, y: 50, width: 1100, height: 700 });
    assert.deepEqual(before.store, { width: 1100, height: 700 });
    assert.deepEqual(before.keys, [null, null]);
    await page.touchscreen.tap(5, 5);
    const touched = await layoutOf(page);
    assert.ok(touched.keys.every((key) => key && !overlap(key, touched.canvas)), JSON.stringify(touched));
    assert.ok(inside(touched.canvas, touched.view));
    await page.close();
  });
});

test('a window resized mid-round keeps the round going, and clicks find their cells', async () => {
  const context = await shared.browser.createBrowserContext();
  const page = await openGame(context, shared.server.url, { before: [steppedClock], device: { width: 1200, height: 800 } });
  await runFrames(page, 1);
  await page.keyboard.press('Enter');
  await runFrames(page, 2);
  const countdown = async () => Number((await texts(page)).find((t) => /^\d+$/.test(t)));
  const startedWith = await countdown();
  await runFrames(page, 150);
  await page.setViewport({ width: 800, height: 600 });
  await runFrames(page, 150);
  assert.equal(screenOf(await texts(page)), 'play');
  assert.ok((await countdown()) < startedWith, 'the countdown runs on');
  const { canvas, store } = await layoutOf(page);
  assert.ok(canvas.width < 1100 && canvas.width <= 800, JSON.stringify(canvas));
  assert.equal(store.width, canvas.width);
  await clickCanvas(page, ...cellCentre([3, 4]));
  await runFrames(page, 2);
  const cells = (await items(page)).filter((item) => item.kind === 'rectangle');
  assert.equal(cells[3 * 12 + 4].fill, markedFill);
  assert.equal(cells.filter((cell) => cell.fill === markedFill).length, 1);
  await context.close();
});

test('the content security policy is in force, and the page keeps to it', async () => {
  const page = await openGame(shared.browser, shared.server.url);
  assert.deepEqual(await violations(page), []);
  // An inline script, as an injected one would be, is refused and reported.
  await page.evaluate(() => {
    const script = document.createElement('script');
    script.textContent = 'window.nuukanInjected = true;';
    document.body.append(script);
  });
  await page.waitForFunction(() => window.nuukanViolations.length > 0, { polling: 50, timeout: 5000 });
  assert.equal(await page.evaluate(() => window.nuukanInjected), undefined);
  assert.match((await violations(page))[0], /^script-src-elem inline/);
  await page.close();
});
