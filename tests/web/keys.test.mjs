// Play without a pointer: the keyboard alone, and a gamepad of the standard
// layout, stood in for through navigator.getGamepads(). No pointer event
// ever reaches the page.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  browserForTheFile, copiesOnBoard, items, markedFill, openGame, runFrames, screenOf, steppedClock, texts, violations,
} from './browser.mjs';

const shared = browserForTheFile();

const countPointers = () => {
  window.nuukanPointerEvents = 0;
  for (const type of ['pointerdown', 'pointermove', 'pointerup']) {
    window.addEventListener(type, () => { window.nuukanPointerEvents += 1; }, true);
  }
};

// A pad the test holds: its buttons and axes as the Gamepad API gives them.
const standInPad = () => {
  const pad = {
    index: 0, id: 'stand-in', mapping: 'standard', connected: true, timestamp: 0,
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    axes: [0, 0, 0, 0],
  };
  let plugged = !window.nuukanPadComesLater;
  window.nuukanPadLooks = 0;
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    value: () => {
      window.nuukanPadLooks += 1;
      return [plugged ? pad : null, null, null, null];
    },
  });
  window.nuukanPad = {
    // As a browser tells of a pad at its first press.
    plug() {
      plugged = true;
      window.dispatchEvent(new Event('gamepadconnected'));
    },
    hold(button, down = true) { pad.buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 }; },
    lean(axis, value) { pad.axes[axis] = value; },
  };
};
const button = { a: 0, b: 1, start: 9, up: 12, down: 13, left: 14, right: 15 };

async function keyboardGame(before = []) {
  const page = await openGame(shared.browser, shared.server.url, { before: [steppedClock, countPointers, ...before] });
  await runFrames(page, 1);
  return page;
}

const screen = async (page) => screenOf(await texts(page));

// The cell the ring is drawn on, or none: its four black bars come after the
// 144 cells.
async function ringCell(page) {
  const bars = (await items(page)).filter((item) => item.kind === 'rectangle' && item.fill === '#000000');
  if (bars.length === 0) return null;
  assert.equal(bars.length, 4);
  return [(bars[0].box[0] - 51) / 50, (bars[0].box[1] - 51) / 50];
}

async function walk(page, from, to) {
  const steps = [[to[0] - from[0], 'ArrowRight', 'ArrowLeft'], [to[1] - from[1], 'ArrowDown', 'ArrowUp']];
  for (const [by, forwards, backwards] of steps) {
    for (let i = 0; i < Math.abs(by); i++) await page.keyboard.press(by > 0 ? forwards : backwards);
  }
  await runFrames(page, 1);
}

const cellsOf = async (page) => (await items(page)).filter((item) => item.kind === 'rectangle').slice(0, 144);

test('a round with keys alone: the arrows walk the ring to a copy, Space marks it, and it scores', async () => {
  const page = await keyboardGame();
  await page.keyboard.press('Enter');
  await runFrames(page, 2);
  assert.equal(await screen(page), 'play');
  assert.equal(await ringCell(page), null, 'no ring before a cursor key');
  assert.equal((await items(page)).length, 292);

  const [copy] = copiesOnBoard(await items(page));
  let at = [5, 5];
  for (const cell of copy) {
    await walk(page, at, cell);
    at = cell;
    assert.deepEqual(await ringCell(page), cell);
    await page.keyboard.press('Space');
    await runFrames(page, 1);
  }
  const cells = await cellsOf(page);
  assert.deepEqual(copy.map(([column, row]) => cells[column * 12 + row].fill), [markedFill, markedFill, markedFill, markedFill]);
  await runFrames(page, 1);
  assert.ok((await texts(page)).includes('1ポイント!'));

  await page.keyboard.press('Escape');
  await runFrames(page, 2);
  assert.equal(await screen(page), 'title');
  await page.keyboard.press('Enter');
  await runFrames(page, 2);
  assert.deepEqual(await ringCell(page), at, 'a new round finds the cursor where it was');
  assert.equal(await page.evaluate(() => window.nuukanPointerEvents), 0);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test("the keypad's arrows move the cursor as the arrows do, and Space presses the font button", async () => {
  const page = await keyboardGame();
  const title = async () => (await items(page)).find((item) => item.string === 'ヌーカンを探せ').font;
  const before = await title();
  await page.keyboard.press('Space');
  await runFrames(page, 1);
  assert.notEqual(await title(), before, 'Space on the title screen turns to the next look');
  await page.keyboard.press('Enter');
  await runFrames(page, 2);
  await page.evaluate(() => {
    for (const [key, code] of [['ArrowLeft', 'Numpad4'], ['ArrowLeft', 'Numpad4'], ['ArrowUp', 'Numpad8']]) {
      window.dispatchEvent(new KeyboardEvent('keydown', { key, code, bubbles: true, cancelable: true }));
    }
  });
  await runFrames(page, 1);
  assert.deepEqual(await ringCell(page), [3, 4]);
  await page.close();
});

test('a line below the canvas says how to play with keys and a gamepad, and takes no room from it', async () => {
  const page = await keyboardGame();
  const layout = await page.evaluate(() => {
    const help = document.getElementById('key-help').getBoundingClientRect();
    const canvas = document.getElementById('game').getBoundingClientRect();
    return { help: [help.top, help.bottom, help.height], canvas: [canvas.x, canvas.y, canvas.width, canvas.height],
             text: document.getElementById('key-help').textContent };
  });
  assert.deepEqual(layout.canvas, [50, 50, 1100, 700]);
  assert.ok(layout.help[2] > 0, 'the line is shown');
  assert.ok(layout.help[0] >= 750 && layout.help[1] <= 800, `the line lies below the canvas: ${layout.help}`);
  for (const word of ['矢印キー', 'Space', 'ゲームパッド']) assert.ok(layout.text.includes(word), word);
  await page.close();
});

test('a standard gamepad: Start deals, the d-pad and the stick move the cursor, A marks, B leaves', async () => {
  const page = await keyboardGame([standInPad]);
  const hold = (which, down = true) => page.evaluate((b, d) => window.nuukanPad.hold(b, d), which, down);
  const tap = async (which) => {
    await hold(which);
    await runFrames(page, 2);
    await hold(which, false);
    await runFrames(page, 2);
  };
  await tap(button.start);
  assert.equal(await screen(page), 'play');
  assert.equal(await ringCell(page), null);

  await tap(button.right);
  await tap(button.down);
  assert.deepEqual(await ringCell(page), [6, 6]);
  await tap(button.a);
  const cells = await cellsOf(page);
  assert.equal(cells[6 * 12 + 6].fill, markedFill);
  assert.equal(cells.filter((cell) => cell.fill === markedFill).length, 1, 'A marks one cell, once');

  // Held, a direction repeats after a delay: a second's hold crosses the board.
  await hold(button.left);
  await runFrames(page, 10);
  assert.deepEqual(await ringCell(page), [5, 6], 'no repeat within the first 140 ms');
  await runFrames(page, 70);
  await hold(button.left, false);
  await runFrames(page, 1);
  assert.deepEqual(await ringCell(page), [0, 6]);

  await page.evaluate(() => window.nuukanPad.lean(1, -0.9));
  await runFrames(page, 2);
  await page.evaluate(() => window.nuukanPad.lean(1, -0.2));
  await runFrames(page, 2);
  assert.deepEqual(await ringCell(page), [0, 5], 'the stick pushed up past half-way');

  await tap(button.b);
  assert.equal(await screen(page), 'title');
  assert.equal(await page.evaluate(() => window.nuukanPointerEvents), 0);
  assert.deepEqual(await violations(page), []);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('with no gamepad the page never looks for one; a pad that comes later plays at once', async () => {
  const padComesLater = () => { window.nuukanPadComesLater = true; };
  const page = await keyboardGame([padComesLater, standInPad]);
  const looks = () => page.evaluate(() => window.nuukanPadLooks);
  const before = await looks();
  await runFrames(page, 100);
  assert.equal(await looks(), before, 'no polling while no pad is connected');

  await page.evaluate(() => window.nuukanPad.plug());
  await page.evaluate(() => window.nuukanPad.hold(9));
  // Its first look comes after the frame already due.
  await runFrames(page, 3);
  assert.equal(await screen(page), 'play');
  assert.deepEqual(page.problems, []);
  await page.close();
});
