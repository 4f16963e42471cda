// The page as a first visit loads it: the canvas, the keys and the hint have
// their places from the first layout, before any script has run, so that
// nothing moves while the game loads, on a phone as slow as a real one too;
// and the page is the canvas's colour from its first paint.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { after, before, describe, test } from 'node:test';
import { KnownDevices } from 'puppeteer-core';
import { browserForTheFile, emulate, openGame } from './browser.mjs';

const shared = browserForTheFile();

const screens = [
  ['Pixel 5 upright', KnownDevices['Pixel 5']],
  ['Pixel 5 sideways', KnownDevices['Pixel 5 landscape']],
  ['iPhone 13', KnownDevices['iPhone 13']],
  ['iPad', KnownDevices['iPad']],
  ['a desktop window', { width: 1200, height: 800 }],
];

// A phone's CPU, against this machine's.
const phoneSlowdown = 4;

// Every layout shift the browser reports, from the first layout on, with
// what moved.
const watchShifts = () => {
  window.nuukanShifts = [];
  new PerformanceObserver((list) => {
    for (const shift of list.getEntries()) {
      window.nuukanShifts.push({
        value: shift.value,
        moved: shift.sources.map((source) => `${source.node?.id || source.node?.nodeName} from ${JSON.stringify(source.previousRect)} to ${JSON.stringify(source.currentRect)}`),
      });
    }
  }).observe({ type: 'layout-shift', buffered: true });
};

const layoutOf = (page) => page.evaluate(() => {
  const box = (element) => {
    if (!element.checkVisibility()) return null;
    const { x, y, width, height } = element.getBoundingClientRect();
    return { x, y, width, height };
  };
  return {
    canvas: box(document.getElementById('game')),
    keys: [...document.querySelectorAll('#keys button')].map(box),
    hint: box(document.getElementById('turn-hint')),
  };
});

const backgroundsOf = (page) => page.evaluate(() => [document.documentElement, document.body]
  .map((element) => getComputedStyle(element).backgroundColor));

// The game's own colour, as CSS writes it when it is computed.
const asComputed = (page, colour) => page.evaluate((colour) => {
  const probe = document.createElement('p');
  probe.style.backgroundColor = colour;
  document.body.append(probe);
  const computed = getComputedStyle(probe).backgroundColor;
  probe.remove();
  return computed;
}, colour);

async function withoutScripts(context, device) {
  const page = await context.newPage();
  await page.setJavaScriptEnabled(false);
  await emulate(page, device);
  await page.goto(shared.server.url, { waitUntil: 'load' });
  return page;
}

describe('a first visit', () => {
  for (const [name, device] of screens) {
    test(`on ${name}: nothing moves while the game loads, with the CPU ${phoneSlowdown} times slower`, async () => {
      const context = await shared.browser.createBrowserContext();
      const page = await openGame(context, shared.server.url, { device, before: [watchShifts], slowdown: phoneSlowdown });
      // Until every face has loaded and the texts have been measured again.
      await page.waitForFunction(() => window.nuukanPage.everyFaceLoaded, { polling: 50, timeout: 20000 });
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      assert.deepEqual(await page.evaluate(() => window.nuukanShifts), []);
      assert.deepEqual(page.problems, []);
      await context.close();
    });

    test(`on ${name}: the stylesheet alone lays the page out as the game shows it`, async () => {
      const context = await shared.browser.createBrowserContext();
      const bare = await withoutScripts(context, device);
      const first = await layoutOf(bare);
      const firstBackgrounds = await backgroundsOf(bare);
      const page = await openGame(context, shared.server.url, { device });
      assert.ok(first.canvas.width > 0 && first.canvas.height > 0, JSON.stringify(first));
      assert.deepEqual(await layoutOf(page), first);
      const canvasColour = await asComputed(page, await page.evaluate(() => window.nuukanPage.game.background));
      assert.deepEqual(firstBackgrounds, [canvasColour, canvasColour]);
      assert.deepEqual(page.problems, []);
      await context.close();
    });
  }
});

// The page's own server, but for the page itself, which comes in two parts
// with a pause between: up to its first key, then the rest. A slow network
// does that, and the browser paints what it has meanwhile.
describe('a page that arrives in parts', () => {
  let server;
  let url;
  before(async () => {
    server = createServer(async (request, response) => {
      const upstream = await fetch(new URL(request.url, shared.server.url));
      const body = Buffer.from(await upstream.arrayBuffer());
      const headers = Object.fromEntries([...upstream.headers].filter(([name]) => !/^(content-length|content-encoding|transfer-encoding|connection)$/i.test(name)));
      response.writeHead(upstream.status, headers);
      const split = body.indexOf('<button type="button" id="escape-key"');
      if (request.url !== '/' || split < 0) {
        response.end(body);
        return;
      }
      response.write(body.subarray(0, split));
      setTimeout(() => response.end(body.subarray(split)), 600);
    });
    await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
    url = `http://127.0.0.1:${server.address().port}/`;
  });
  after(() => new Promise((closed) => server.close(closed)));

  for (const [name, device] of screens.filter(([, device]) => device.viewport?.hasTouch)) {
    test(`on ${name}: the keys painted before the second is read are where they end`, async () => {
      const context = await shared.browser.createBrowserContext();
      const page = await openGame(context, url, { device, before: [watchShifts] });
      await page.waitForFunction(() => window.nuukanPage.everyFaceLoaded, { polling: 50, timeout: 20000 });
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      assert.deepEqual(await page.evaluate(() => window.nuukanShifts), []);
      assert.deepEqual(page.problems, []);
      await context.close();
    });
  }
});
