// The high score outlives reloads and browser restarts, two tabs never lower
// it, and a page without storage plays on without a word about it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  cellCentre, clickCanvas, copiesOnBoard, items, launch, newProfile, openGame, removeProfile, runFrames, runRound,
  screenOf, startServer, steppedClock, texts,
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
  const profile = await newProfile();
  const browser = await launch({ profile });
  try {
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
  } finally {
    await browser.close();
    await removeProfile(profile);
  }
});

const storageRefused = () => {
  Object.defineProperty(window, 'localStorage', {
    get() {
      throw new DOMException('The user denied access to storage.', 'SecurityError');
    },
  });
};

test('without storage the game plays on and shows no error', async () => {
  const profile = await newProfile();
  const browser = await launch({ profile });
  try {
    const page = await openGame(browser, server.url, { before: [storageRefused, steppedClock] });
    const [point, high] = await playRound(page, [1]);
    assert.equal(point, 1);
    assert.equal(high, 1);
    assert.deepEqual(page.problems, []);
    assert.equal(await page.$('#failure'), null);
  } finally {
    await browser.close();
    await removeProfile(profile);
  }
});
