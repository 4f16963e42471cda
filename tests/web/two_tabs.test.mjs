// Two tabs of one profile with no score stored end rounds of 2 and 1 at the
// same moment, again and again, while a third tab watches every value
// stored: it never falls, and both tabs end knowing the higher score.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { serve } from '../../scripts/static-server.mjs';
import { inFreshBrowser, openGame, pageFolder, runFrames, steppedClock, texts } from './browser.mjs';

const trials = Number(process.env.NUUKAN_RACE_TRIALS ?? 20);
const key = 'nuukan-game.high-score';

// Each trial on an origin of its own (a port of its own), whose storage
// holds nothing yet: the tabs of the trial before, still holding their
// score, stay on theirs.
const servers = [];
before(async () => {
  for (let trial = 0; trial < trials; trial++) servers.push(await serve(pageFolder, 0));
});
after(async () => {
  for (const server of servers) await new Promise((done) => { server.close(done); });
});
const originOf = (trial) => `http://127.0.0.1:${servers[trial].address().port}/`;

// Side by side, as two windows are: a tab in the background gets no
// animation frames.
const shownAlways = () => {
  Object.defineProperty(document, 'visibilityState', { get: () => 'visible', configurable: true });
};

const watchStored = (key) => {
  window.nuukanSeen = [];
  window.addEventListener('storage', (event) => {
    if (event.key === key) window.nuukanSeen.push(event.newValue);
  });
};

// From the title to the frame before the result screen's first, which is
// the one that offers the score, with a copy scored on each of `boards`
// boards through the game's own calls; `roundFrames` counts from the Enter
// to that first frame (Infinity: run to it, to count them).
async function toTheLastFrame(page, boards, roundFrames) {
  await runFrames(page, 2);
  await page.evaluate(() => { window.nuukanStartedAt = window.nuukanPage.frames; });
  await page.keyboard.press('Enter');
  await runFrames(page, 2);
  await page.evaluate((boards, roundFrames) => {
    const { game, strings } = window.nuukanPage;
    const frame = () => window.nuukanClock.advance(14, 14);
    const textsShown = () => {
      const { list } = window.nuukanPage;
      const shown = [];
      for (let at = 0; at < list.length; at += 9) if (list[at] === 0) shown.push([list[at + 1], list[at + 2], strings[list[at + 3]]]);
      return shown;
    };
    const word = [...'ヌーカン'];
    for (let board = 0; board < boards; board++) {
      const letters = new Map();
      for (const [x, y, string] of textsShown()) {
        if ((x - 75) % 50 === 0 && (y - 75) % 50 === 0) letters.set(`${(x - 75) / 50},${(y - 75) / 50}`, string);
      }
      let copy = null;
      for (let column = 0; column < 12 && !copy; column++) {
        for (let row = 0; row < 12 && !copy; row++) {
          for (const [dx, dy] of [[1, 0], [0, 1]]) {
            const cells = word.map((_, i) => [column + dx * i, row + dy * i]);
            if (cells.every(([c, r], i) => letters.get(`${c},${r}`) === word[i])) copy = cells;
          }
        }
      }
      for (const [column, row] of copy) {
        game.mouseMove(75 + 50 * column, 75 + 50 * row);
        game.press();
        frame();
        game.release();
        frame();
      }
      game.keyDown('Return');
      frame();
      frame();
    }
    const started = window.nuukanStartedAt;
    const ended = () => textsShown().some(([, , string]) => string === 'Time is up!');
    while (window.nuukanPage.frames < started + Math.min(roundFrames, 4286) - 80) window.nuukanClock.advance(1000, 1000);
    while (!ended() && window.nuukanPage.frames < started + roundFrames - 1) frame();
  }, boards, roundFrames);
}

// The frame that offers the score runs in each tab at an agreed moment of
// the machine's clock, which every tab's process shares, the second tab
// `offset` ms after the first.
const endTogether = (pages, offset) => {
  const at = Date.now() + 300;
  return Promise.all(pages.map((page, i) => page.evaluate((at) => {
    while (Date.now() < at) { /* the agreed moment */ }
    window.nuukanClock.advance(14, 14);
  }, at + i * offset)));
};

const resultOf = async (page) => {
  const shown = await texts(page);
  const point = Number(shown.find((t) => /^\d+ポイント$/.test(t))?.replace('ポイント', ''));
  const high = Number(shown.find((t) => t.startsWith('ハイスコア：'))?.match(/\d+/)[0]);
  return { point, high, unsaved: shown.includes('ハイスコアを保存できませんでした') };
};

test(`two tabs ending rounds of 2 and 1 at once never lower the stored score, in ${trials} trials`, async (t) => {
  await inFreshBrowser(async (browser) => {
    const watcher = await browser.newPage();
    const tabs = [];
    for (let i = 0; i < 2; i++) {
      const tab = await browser.newPage();
      for (const script of [steppedClock, shownAlways]) await tab.evaluateOnNewDocument(script);
      tab.problems = [];
      tab.on('pageerror', (error) => tab.problems.push(error.message));
      tabs.push(tab);
    }
    const opened = (tab, url) => tab.goto(url, { waitUntil: 'load' })
      .then(() => tab.waitForFunction(() => window.nuukanPage?.list, { polling: 50, timeout: 20000 }));
    await opened(tabs[0], originOf(0));
    const roundFrames = await (async () => {
      await toTheLastFrame(tabs[0], 0, Infinity);
      return tabs[0].evaluate(() => window.nuukanPage.frames - window.nuukanStartedAt);
    })();

    const falls = [];
    for (let trial = 0; trial < trials; trial++) {
      const origin = originOf(trial);
      await watcher.goto(`${origin}icon.png`);
      await watcher.evaluate(watchStored, key);
      await Promise.all(tabs.map(async (tab, i) => {
        await opened(tab, origin);
        await toTheLastFrame(tab, [2, 1][i], roundFrames);
      }));
      // The second tab from 10 ms before the first to 9 ms after, trial by
      // trial: the frames before the one that stores take unequal times.
      await endTogether(tabs, (trial % 20) - 10);
      // Each tab hears the other and settles.
      let results;
      for (let tries = 0; tries < 40; tries++) {
        await new Promise((done) => { setTimeout(done, 25); });
        for (const tab of tabs) await runFrames(tab, 2);
        results = await Promise.all(tabs.map(resultOf));
        if (results.every(({ high }) => high === 2)) break;
      }
      const seen = await watcher.evaluate(() => window.nuukanSeen);
      const values = seen.map((value) => (value === null ? 0 : Number(value)));
      if (values.some((value, i) => i > 0 && value < values[i - 1])) falls.push(seen);
      assert.equal(await watcher.evaluate((key) => window.localStorage.getItem(key), key), '2', `trial ${trial}: ${JSON.stringify(seen)}`);
      assert.deepEqual(results, [{ point: 2, high: 2, unsaved: false }, { point: 1, high: 2, unsaved: false }], `trial ${trial}`);
    }
    for (const tab of tabs) assert.deepEqual(tab.problems, []);
    t.diagnostic(`${falls.length} of ${trials} trials saw the stored score fall: ${JSON.stringify(falls)}`);
    assert.deepEqual(falls, []);
  });
});
