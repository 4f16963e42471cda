// A phone held sideways, played by touch alone from the title to the result
// and back: no keyboard event ever reaches the page.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { KnownDevices } from 'puppeteer-core';
import {
  browserForTheFile, cellCentre, copiesOnBoard, items, markedFill, onPage, openGame, runFrames, runRound, screenOf,
  steppedClock, tapCanvas, texts, violations,
} from './browser.mjs';

const shared = browserForTheFile();
const phone = KnownDevices['Pixel 5 landscape'];

const countKeys = () => {
  window.nuukanKeyEvents = 0;
  window.addEventListener('keydown', () => { window.nuukanKeyEvents += 1; }, true);
};

async function phoneGame() {
  const context = await shared.browser.createBrowserContext();
  const page = await openGame(context, shared.server.url, { device: phone, before: [steppedClock, countKeys] });
  await runFrames(page, 1);
  return { context, page };
}

const screen = async (page) => screenOf(await texts(page));
const fillOf = async (page, [column, row]) =>
  (await items(page)).filter((item) => item.kind === 'rectangle')[column * 12 + row].fill;
const stillness = (page) => page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale,
  window.visualViewport.offsetLeft, window.visualViewport.offsetTop]);

test('the Enter key on screen starts a round, a tapped copy scores, and the Escape key goes back', async () => {
  const { context, page } = await phoneGame();
  const still = await stillness(page);
  await page.tap('#enter-key');
  await runFrames(page, 2);
  assert.equal(await screen(page), 'play');
  const [copy] = copiesOnBoard(await items(page));
  for (const cell of copy) {
    await tapCanvas(page, ...cellCentre(cell));
    await runFrames(page, 1);
    assert.equal(await fillOf(page, cell), markedFill, 'a tap marks its cell on the first frame after it');
  }
  await runFrames(page, 1);
  assert.ok((await texts(page)).includes('1ポイント!'));
  // Quick taps on the same spot, as a double tap to zoom would be.
  for (let i = 0; i < 4; i++) await tapCanvas(page, ...cellCentre([0, 11]));
  assert.deepEqual(await stillness(page), still, 'tapping the canvas neither scrolls nor zooms the page');
  await page.tap('#escape-key');
  await runFrames(page, 2);
  assert.equal(await screen(page), 'title');
  assert.equal(await page.evaluate(() => window.nuukanKeyEvents), 0);
  assert.deepEqual(await violations(page), []);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('a second finger down while the first is held is a second press where it lands', async () => {
  const { context, page } = await phoneGame();
  await page.tap('#enter-key');
  await runFrames(page, 2);
  const session = await page.createCDPSession();
  const point = async (cell, id) => {
    const [x, y] = await onPage(page, ...cellCentre(cell));
    return { x, y, id };
  };
  const first = await point([2, 2], 0);
  const second = await point([7, 5], 1);
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [first] });
  await runFrames(page, 1);
  await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [first, second] });
  // The first finger slides before the frame; the second tap stays where it landed.
  await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ ...first, x: first.x + 120 }, second] });
  await runFrames(page, 1);
  await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await runFrames(page, 2);
  const cells = (await items(page)).filter((item) => item.kind === 'rectangle');
  const marked = cells.flatMap((cell, i) => (cell.fill === markedFill ? [[Math.floor(i / 12), i % 12]] : []));
  assert.deepEqual(marked, [[2, 2], [7, 5]]);
  await context.close();
});

test('a whole round played by taps ends on the result screen, and the Enter key returns to the title', async () => {
  const { context, page } = await phoneGame();
  await page.tap('#enter-key');
  await runFrames(page, 2);
  for (const copy of copiesOnBoard(await items(page))) {
    for (const cell of copy) {
      await tapCanvas(page, ...cellCentre(cell));
      await runFrames(page, 1);
    }
  }
  await runRound(page);
  assert.equal(await screen(page), 'result');
  await page.tap('#enter-key');
  await runFrames(page, 2);
  assert.equal(await screen(page), 'title');
  assert.equal(await page.evaluate(() => window.nuukanKeyEvents), 0);
  assert.deepEqual(await violations(page), []);
  await context.close();
});

// A key on screen keeps the focus once tapped, as a button does; a chord on
// the keyboard (Ctrl+Space switches input methods) must not press it. The
// game is sent the keyboard's own keys only, as without the focus.
test('Ctrl+Space, Alt+Enter and Meta+Enter on a focused key on screen press nothing', async () => {
  const { context, page } = await phoneGame();
  await page.evaluate(() => {
    const { game } = window.nuukanPage;
    const keyDown = game.keyDown;
    window.nuukanSent = [];
    game.keyDown = (name) => {
      window.nuukanSent.push(name);
      keyDown(name);
    };
  });
  const sentBy = async (modifier, key) => {
    await page.evaluate(() => { window.nuukanSent = []; });
    await page.keyboard.down(modifier);
    await page.keyboard.press(key);
    await page.keyboard.up(modifier);
    await runFrames(page, 2);
    return page.evaluate(() => window.nuukanSent);
  };
  const focused = () => page.evaluate(() => document.activeElement.id);
  const chords = [
    ['Control', 'Space', ['Control_L', 'space']],
    ['Alt', 'Enter', ['Alt_L', 'Return']],
    ['Meta', 'Enter', ['Super_L', 'Return']],
  ];

  // The Escape key tapped, then a round started with the keyboard's Enter.
  await page.tap('#escape-key');
  assert.equal(await focused(), 'escape-key');
  await page.keyboard.press('Enter');
  await runFrames(page, 2);
  assert.equal(await screen(page), 'play');
  for (const [modifier, key, keyboards] of chords) {
    assert.deepEqual(await sentBy(modifier, key), keyboards, `${modifier}+${key}`);
    assert.equal(await screen(page), 'play', `${modifier}+${key}`);
    assert.equal(await focused(), 'escape-key');
  }

  // The Enter key focused on the title screen and on the result screen.
  await page.tap('#escape-key');
  await runFrames(page, 2);
  assert.equal(await screen(page), 'title');
  await page.focus('#enter-key');
  assert.deepEqual(await sentBy('Control', 'Space'), ['Control_L', 'space']);
  assert.equal(await screen(page), 'title');
  await page.keyboard.press('Enter');
  await runFrames(page, 2);
  await runRound(page);
  assert.equal(await screen(page), 'result');
  assert.equal(await focused(), 'enter-key');
  assert.deepEqual(await sentBy('Control', 'Space'), ['Control_L', 'space']);
  assert.equal(await screen(page), 'result');
  for (const [modifier, key, keyboards] of chords) {
    assert.deepEqual(await sentBy(modifier, key), keyboards, `${modifier}+${key}`);
  }
  assert.deepEqual(page.problems, []);
  await context.close();
});
