// The high score outlives reloads and browser restarts, two tabs never lower
// it, the browser's value is read as the desktop game reads its file, and a
// browser that refuses the score gets the result screen's unsaved line.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  cellCentre, clickCanvas, copiesOnBoard, inFreshBrowser, items, launch, newProfile, openGame, removeProfile, runFrames,
  runRound, screenOf, startServer, steppedClock, texts,
} from './browser.mjs';

let server;

before(async () => {
  server = await startServer();
});
after(async () => {
  await server?.close();
});

// From the title or the result screen, plays a round on boards dealt one
// after the other, scoring copiesPerBoard[i] copies on the i-th, then waits
// for the result screen; returns [round score, high score shown].
async function playRound(page, copiesPerBoard) {
  await page.bringToFront();
  await runFrames(page, 2);
  if (screenOf(await texts(page)) === 'result') {
    await page.keyboard.press('Enter');
    await runFrames(page, 2);
  }
  await page.keyboard.press('Enter');
  await runFrames(page, 2);
  for (const copies of copiesPerBoard) {
    for (const copy of copiesOnBoard(await items(page)).slice(0, copies)) {
      for (const cell of copy) {
        await clickCanvas(page, ...cellCentre(cell));
        await runFrames(page, 1);
      }
    }
    await page.keyboard.press('Enter');
    await runFrames(page, 2);
  }
  await runRound(page);
  return resultOf(page);
}

async function resultOf(page) {
  const shown = await texts(page);
  assert.equal(screenOf(shown), 'result');
  const point = Number(shown.find((t) => /^\d+ポイント$/.test(t)).replace('ポイント', ''));
  const high = Number(shown.find((t) => t.startsWith('ハイスコア：')).match(/\d+/)[0]);
  return [point, high];
}

// A round scoring nothing shows the kept high score.
async function highShown(page) {
  const [point, high] = await playRound(page, []);
  assert.equal(point, 0);
  return high;
}

const stored = (page) => page.evaluate(() => window.localStorage.getItem('nuukan-game.high-score'));

test('a reload and a browser restart with the same profile keep the high score', async () => {
  const profile = await newProfile();
  try {
    let browser = await launch({ profile });
    let page = await openGame(browser, server.url, { before: [steppedClock] });
    const [point, high] = await playRound(page, [1]);
    assert.equal(point, 1);
    assert.equal(high, 1);
    await page.reload();
    await page.waitForFunction(() => window.nuukanPage?.list, { polling: 50 });
    assert.equal(await highShown(page), 1);
    await browser.close();

    browser = await launch({ profile });
    page = await openGame(browser, server.url, { before: [steppedClock] });
    assert.equal(await highShown(page), 1);
    assert.deepEqual(page.problems, []);
    await browser.close();
  } finally {
    await removeProfile(profile);
  }
});

test('two tabs never lower the high score', async () => {
  await inFreshBrowser(async (browser) => {
    // B was opened first and still holds the old high score of 0.
    const tabB = await openGame(browser, server.url, { before: [steppedClock] });
    const tabA = await openGame(browser, server.url, { before: [steppedClock] });
    // Four clicked letters complete exactly one copy: 3 points, then 1.
    const [pointA, highA] = await playRound(tabA, [1, 1, 1]);
    assert.equal(pointA, 3);
    assert.equal(highA, pointA);
    const [pointB, highB] = await playRound(tabB, [1]);
    assert.equal(pointB, 1);
    assert.equal(highB, pointA, 'tab B shows the high score tab A kept');
    assert.equal(await stored(tabB), String(pointA));
    assert.equal(await highShown(tabA), pointA);

    // Even a lower value written into the shared storage behind the game's
    // back is put right by the tab that knows better.
    await tabB.evaluate(() => window.localStorage.setItem('nuukan-game.high-score', '1'));
    await tabA.bringToFront();
    await tabA.waitForFunction((high) => window.localStorage.getItem('nuukan-game.high-score') === String(high),
      { polling: 50, timeout: 5000 }, pointA);
    const tabC = await openGame(browser, server.url, { before: [steppedClock] });
    assert.equal(await highShown(tabC), pointA);
  });
});

const unsavedLine = 'ハイスコアを保存できませんでした';

// A browser without the Web Locks API: the score is read, compared and
// written at once, as before there were locks.
const noLocks = () => {
  Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined, configurable: true });
};

test('without the Web Locks API the high score is kept as with it, and two tabs never lower it', async () => {
  await inFreshBrowser(async (browser) => {
    const tabB = await openGame(browser, server.url, { before: [noLocks, steppedClock] });
    const tabA = await openGame(browser, server.url, { before: [noLocks, steppedClock] });
    assert.equal(await tabA.evaluate(() => navigator.locks), undefined);
    const [pointA, highA] = await playRound(tabA, [1, 1]);
    assert.deepEqual([pointA, highA], [2, 2]);
    assert.equal(await stored(tabA), '2');
    const [pointB, highB] = await playRound(tabB, [1]);
    assert.deepEqual([pointB, highB], [1, 2]);
    assert.equal(await stored(tabB), '2');
    await tabA.reload();
    await tabA.waitForFunction(() => window.nuukanPage?.list, { polling: 50 });
    assert.equal(await highShown(tabA), 2);
    assert.ok(!(await texts(tabA)).includes(unsavedLine));
    assert.deepEqual(tabA.problems, []);
    assert.deepEqual(tabB.problems, []);
  });
});

const storageRefused = () => {
  Object.defineProperty(window, 'localStorage', {
    get() {
      throw new DOMException('The user denied access to storage.', 'SecurityError');
    },
  });
};

// setItem throws, as a full storage does, until the test lets it work.
const writesRefused = () => {
  const setItem = Storage.prototype.setItem;
  window.nuukanStorageFull = true;
  Storage.prototype.setItem = function (...args) {
    if (window.nuukanStorageFull) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    return setItem.apply(this, args);
  };
};

// The line goes once a later try works; tries wait longer after each refusal.
// Tries wait on the page's clock, which the test steps: half a second of it
// at each look.
async function waitForTheLineToGo(page) {
  const deadline = Date.now() + 20000;
  while ((await texts(page)).includes(unsavedLine)) {
    assert.ok(Date.now() < deadline, 'the unsaved line stayed');
    await new Promise((resolve) => setTimeout(resolve, 50));
    await runFrames(page, 36);
  }
}

// A write waits for this tab's turn at the browser's lock, which comes a
// moment after the frame that offered it: so does the line.
async function waitForTheLine(page) {
  const deadline = Date.now() + 5000;
  while (!(await texts(page)).includes(unsavedLine)) {
    assert.ok(Date.now() < deadline, 'the unsaved line never showed');
    await new Promise((resolve) => setTimeout(resolve, 25));
    await runFrames(page, 2);
  }
}

// A round scoring 1 on a page whose store refuses it: the round's score and
// the high score are 1, and the result screen says the score is unsaved.
async function playToTheUnsavedLine(page) {
  const [point, high] = await playRound(page, [1]);
  assert.equal(point, 1);
  assert.equal(high, 1);
  await waitForTheLine(page);
}

test('without storage the game plays on, keeps the score in the tab and says it is unsaved', async () => {
  await inFreshBrowser(async (browser) => {
    const page = await openGame(browser, server.url, { before: [storageRefused, steppedClock] });
    await playToTheUnsavedLine(page);
    assert.equal(await highShown(page), 1, 'kept while the tab is open');
    assert.deepEqual(page.problems, []);
    assert.equal(await page.$('#failure'), null);
  });
});

// A storage that takes nothing for a while, and then takes the score.
const refusals = [
  {
    name: 'a refused store',
    before: [writesRefused, steppedClock],
    refuse: async () => {},
    allow: (page) => page.evaluate(() => { window.nuukanStorageFull = false; }),
  },
  {
    name: 'a full storage',
    before: [steppedClock],
    refuse: async (page) => {
      const filled = await page.evaluate(() => {
        const block = 'x'.repeat(256 * 1024);
        let keys = 0;
        try {
          for (;;) window.localStorage.setItem(`filler-${keys++}`, block);
        } catch {}
        // Whatever room is left goes too, a character at a time at the end.
        for (let size = 128 * 1024; size >= 1; size = Math.floor(size / 2)) {
          try {
            for (;;) window.localStorage.setItem(`filler-${keys++}`, 'x'.repeat(size));
          } catch {}
        }
        return keys;
      });
      assert.ok(filled > 0);
    },
    allow: (page) => page.evaluate(() => {
      for (const key of Object.keys(window.localStorage)) {
        if (key.startsWith('filler-')) window.localStorage.removeItem(key);
      }
    }),
  },
];

for (const { name, before, refuse, allow } of refusals) {
  test(`${name} shows the unsaved line until a later store works, and the score is saved then`, async () => {
    await inFreshBrowser(async (browser) => {
      const page = await openGame(browser, server.url, { before });
      await refuse(page);
      await playToTheUnsavedLine(page);
      assert.equal(await stored(page), null);

      await allow(page);
      await waitForTheLineToGo(page);
      assert.equal(await stored(page), '1');
      assert.deepEqual(page.problems, []);
    });
  });
}

// The game reads the browser's value as it reads its file: at most 64 KiB.
const atTheReadLimit = `${' '.repeat(64 * 1024 - 1)}7`;
// Its first 64 KiB hold a 7, and a read cut there would take it for one.
const pastTheReadLimit = `${atTheReadLimit}\u3000`;
const named = (value) => ({ [atTheReadLimit]: '7 after spaces, 64 KiB in all', [pastTheReadLimit]: 'value past 64 KiB' }[value]
  ?? JSON.stringify(value));

// The values the desktop game keeps in its file, kept as they are.
for (const value of [' 7', '７', '7\n', '\ufeff7', '7\u00a0', atTheReadLimit]) {
  test(`a stored ${named(value)} is the high score 7 and is kept`, async () => {
    await inFreshBrowser(async (browser) => {
      const keep = (text) => window.localStorage.setItem('nuukan-game.high-score', text);
      const page = await browser.newPage();
      await page.goto(`${server.url}icon.png`);
      await page.evaluate(keep, value);
      await page.close();
      const game = await openGame(browser, server.url, { before: [steppedClock] });
      assert.equal(await highShown(game), 7);
      assert.equal(await stored(game), value);
      assert.ok(!(await texts(game)).includes(unsavedLine));
      assert.deepEqual(game.problems, []);
    });
  });
}

for (const value of ['notes', pastTheReadLimit]) {
  test(`a stored ${named(value)}, which is no score, is never written over`, async () => {
    await inFreshBrowser(async (browser) => {
      const page = await browser.newPage();
      await page.goto(`${server.url}icon.png`);
      await page.evaluate((text) => window.localStorage.setItem('nuukan-game.high-score', text), value);
      await page.close();
      const game = await openGame(browser, server.url, { before: [steppedClock] });
      await playToTheUnsavedLine(game);
      assert.equal(await stored(game), value);
      // Only another tab can change what is left alone, and this one hears
      // when it does: the result frames do not read it again.
      const reads = await game.evaluate(() => {
        let count = 0;
        const getItem = Storage.prototype.getItem;
        Storage.prototype.getItem = function (...args) {
          count += 1;
          return getItem.apply(this, args);
        };
        window.nuukanClock.advance(100 * 14, 14);
        Storage.prototype.getItem = getItem;
        return count;
      });
      assert.equal(reads, 0);
      assert.deepEqual(game.problems, []);
    });
  });
}
