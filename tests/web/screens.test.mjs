// The three screens as a player meets them, in headless chromium.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { deflateSync } from 'node:zlib';
import { KnownDevices } from 'puppeteer-core';
import {
  browserForTheFile, cellCentre, clickCanvas, copiesOnBoard, items, markedFill, onPage, openGame, pixelsOf, runFrames, runRound,
  screenOf, steppedClock, texts, waitForScreen,
} from './browser.mjs';

const shared = browserForTheFile();

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function steppedGame() {
  const page = await openGame(shared.browser, shared.server.url, { before: [steppedClock] });
  await runFrames(page, 1);
  return page;
}


describe('title screen', () => {
  test('appears centred on the page with the title and background, without a focus ring', async () => {
    const page = await openGame(shared.browser, shared.server.url);
    assert.equal(await page.title(), 'ヌーカンを探せ');
    assert.equal(screenOf(await texts(page)), 'title');
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById('game');
      const box = canvas.getBoundingClientRect();
      const style = getComputedStyle(canvas);
      return { box: [box.x, box.y, box.width, box.height], body: getComputedStyle(document.body).backgroundColor,
               outline: style.outlineStyle, focused: document.activeElement === canvas };
    });
    assert.deepEqual(layout.box, [50, 50, 1100, 700]);
    assert.equal(layout.body, 'rgb(255, 225, 242)');
    assert.equal(layout.outline, 'none');
    assert.ok(layout.focused);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the pictures move', async () => {
    const page = await openGame(shared.browser, shared.server.url);
    const pictures = async () => (await items(page)).filter((item) => item.kind === 'picture').map((p) => [p.x, p.y]);
    const first = await pictures();
    const firstPixels = await pixelsOf(page, [0, 0, 1100, 700]);
    await sleep(300);
    const later = await pictures();
    assert.equal(first.length, 2);
    assert.notDeepEqual(later, first);
    assert.notEqual(await pixelsOf(page, [0, 0, 1100, 700]), firstPixels);
    await page.close();
  });

  test('the pictures are drawn on whole device pixels, at any scale, as the desktop draws them', async () => {
    const recordPictures = () => {
      window.nuukanDrawn = [];
      const drawImage = CanvasRenderingContext2D.prototype.drawImage;
      CanvasRenderingContext2D.prototype.drawImage = function record(picture, x, y, ...rest) {
        const { a, d, e, f } = this.getTransform();
        window.nuukanDrawn.push([a * x + e, d * y + f]);
        return drawImage.call(this, picture, x, y, ...rest);
      };
    };
    for (const viewport of [{ width: 1200, height: 800 }, { width: 900, height: 640, deviceScaleFactor: 1.5 }]) {
      const context = await shared.browser.createBrowserContext();
      const page = await openGame(context, shared.server.url, { device: viewport, before: [steppedClock, recordPictures] });
      await runFrames(page, 40);
      const drawn = await page.evaluate(() => window.nuukanDrawn);
      assert.ok(drawn.length >= 40, `${drawn.length} pictures drawn`);
      const off = drawn.filter(([x, y]) => Math.abs(x - Math.round(x)) > 0.01 || Math.abs(y - Math.round(y)) > 0.01);
      assert.deepEqual(off, [], JSON.stringify(viewport));
      await context.close();
    }
  });

  test('the font button cycles five distinct looks, then the first again', async () => {
    const page = await steppedGame();
    const looks = [];
    const titlePixels = [];
    for (let i = 0; i <= 5; i++) {
      const title = (await items(page)).find((item) => item.string === 'ヌーカンを探せ');
      looks.push(title.font);
      titlePixels.push(await pixelsOf(page, [250, 40, 850, 160]));
      await page.mouse.move(0, 0);
      await clickCanvas(page, 60, 60);
      await runFrames(page, 3);
    }
    assert.equal(new Set(looks.slice(0, 5)).size, 5, looks.join('\n'));
    assert.equal(new Set(titlePixels.slice(0, 5)).size, 5);
    assert.equal(looks[5], looks[0]);
    assert.equal(titlePixels[5], titlePixels[0]);
    await page.close();
  });

  test('keys work without a first click; a key other than Enter starts nothing', async () => {
    const page = await steppedGame();
    await page.keyboard.press('a');
    await page.keyboard.press('Shift');
    await runFrames(page, 3);
    assert.equal(screenOf(await texts(page)), 'title');
    await page.keyboard.press('Enter');
    await runFrames(page, 2);
    assert.equal(screenOf(await texts(page)), 'play');
    await page.close();
  });
});

describe('play screen', () => {
  // Two copies are hidden, but the second may cut through the first, so a
  // fresh board holds at least one.
  test('Enter shows a board of 144 cells holding the word', async () => {
    const page = await steppedGame();
    await page.keyboard.press('Enter');
    await runFrames(page, 2);
    const board = await items(page);
    assert.equal(board.filter((item) => item.kind === 'rectangle').length, 144);
    assert.ok(copiesOnBoard(board).length >= 1);
    await page.close();
  });

  test('clicking the four letters of a copy scores, and the badge shows it one frame later', async () => {
    const page = await steppedGame();
    await page.keyboard.press('Enter');
    await runFrames(page, 2);
    const [copy] = copiesOnBoard(await items(page));
    const badge = [700, 50, 1050, 150];
    const badgeBefore = await pixelsOf(page, badge);
    // Each button a player might use marks a cell.
    const buttons = ['left', 'right', 'middle', 'left'];
    for (const [i, cell] of copy.entries()) {
      await clickCanvas(page, ...cellCentre(cell), buttons[i]);
      await runFrames(page, 1);
    }
    const cells = (await items(page)).filter((item) => item.kind === 'rectangle');
    const fillOf = ([column, row]) => cells[column * 12 + row].fill;
    assert.deepEqual(copy.map(fillOf), [markedFill, markedFill, markedFill, markedFill]);
    assert.ok((await texts(page)).includes('0ポイント!'), 'the frame that scores still shows the old score');
    await runFrames(page, 1);
    assert.ok((await texts(page)).includes('1ポイント!'));
    assert.notEqual(await pixelsOf(page, badge), badgeBefore);
    const menuRefused = await page.evaluate(() => {
      const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true, button: 2 });
      document.getElementById('game').dispatchEvent(menu);
      return menu.defaultPrevented;
    });
    assert.ok(menuRefused, 'the context menu is kept off the canvas');
    await page.close();
  });

  test('Escape abandons the round for the title screen', async () => {
    const page = await steppedGame();
    await page.keyboard.press('Enter');
    await runFrames(page, 2);
    await page.keyboard.press('Escape');
    await runFrames(page, 2);
    assert.equal(screenOf(await texts(page)), 'title');
    await page.close();
  });
});

describe('painting', () => {
  test('a still screen is not repainted', async () => {
    const page = await steppedGame();
    await page.keyboard.press('Enter');
    await runRound(page);
    assert.equal(screenOf(await texts(page)), 'result');
    // The faces that load after the first frame have every text measured
    // again, which repaints once: that is not the screen standing still.
    await page.waitForFunction(() => window.nuukanPage.everyFaceLoaded, { polling: 50 });
    await runFrames(page, 1);
    const before = await page.evaluate(() => [window.nuukanPage.frames, window.nuukanPage.paints]);
    await runFrames(page, 40);
    const later = await page.evaluate(() => [window.nuukanPage.frames, window.nuukanPage.paints]);
    assert.ok(later[0] >= before[0] + 40);
    assert.equal(later[1], before[1]);
    await page.close();
  });

  // Counts the list's transfers out of the game's memory, every call that
  // puts pixels on the game's canvas, and the boxes its paints are clipped to.
  const countPainting = () => {
    const counts = { transfers: 0, drawing: 0, clip: [] };
    window.nuukanCounts = counts;
    let factory;
    Object.defineProperty(window, 'createNuukan', {
      configurable: true,
      get: () => factory,
      set(made) {
        factory = async (...args) => {
          const module = await made(...args);
          // Its first call puts the wasm's own function in its place.
          let listData = module._nuukan_list_data;
          const transfer = (...rest) => {
            counts.transfers += 1;
            return listData(...rest);
          };
          Object.defineProperty(module, '_nuukan_list_data', { get: () => transfer, set: (real) => { listData = real; } });
          return module;
        };
      },
    });
    const context = CanvasRenderingContext2D.prototype;
    for (const name of ['fillRect', 'fill', 'stroke', 'fillText', 'strokeText', 'drawImage', 'clearRect', 'putImageData']) {
      const method = context[name];
      context[name] = function counted(...args) {
        if (this.canvas.id === 'game') counts.drawing += 1;
        return method.apply(this, args);
      };
    }
    const rect = context.rect;
    context.rect = function recorded(...args) {
      if (this.canvas.id === 'game') counts.clip.push(args);
      return rect.apply(this, args);
    };
  };

  test('a play frame that changes nothing paints nothing and asks for no animation frame; the countdown repaints only its own box', async () => {
    const page = await openGame(shared.browser, shared.server.url, { before: [steppedClock, countPainting] });
    await page.waitForFunction(() => window.nuukanPage.everyFaceLoaded, { polling: 50 });
    await page.keyboard.press('Enter');
    await runFrames(page, 2);
    const countdown = async () => (await texts(page)).find((t) => /^\d+$/.test(t));
    const untilTheCountdownChanges = async () => {
      const shown = await countdown();
      for (let frame = 0; frame < 80 && (await countdown()) === shown; frame++) await runFrames(page, 1);
      assert.notEqual(await countdown(), shown);
    };
    // Where the countdown's ink can reach, in whole canvas pixels, as the
    // page measures it.
    const countdownBox = () => page.evaluate(async () => {
      const { layoutBlock } = await import('./text_layout.js');
      const { list, strings } = window.nuukanPage;
      for (let at = 0; at < list.length; at += 9) {
        if (list[at] !== 0 || !/^\d+$/.test(strings[list[at + 3]])) continue;
        const context = document.createElement('canvas').getContext('2d');
        const [x0, y0, x1, y1] = layoutBlock(context, strings[list[at + 3]], strings[list[at + 5]]).ink;
        const [x, y] = [list[at + 1], list[at + 2]];
        return [Math.floor(x + x0), Math.floor(y + y0), Math.ceil(x + x1), Math.ceil(y + y1)];
      }
      return null;
    });
    const counted = () => page.evaluate(() => {
      const { transfers, drawing, clip } = window.nuukanCounts;
      Object.assign(window.nuukanCounts, { transfers: 0, drawing: 0, clip: [] });
      return {
        transfers, drawing, clip, paints: window.nuukanPage.paints, frames: window.nuukanPage.frames,
        framesAsked: window.nuukanClock.framesAsked, timersSet: window.nuukanClock.timersSet,
      };
    });

    await untilTheCountdownChanges();
    const before = await counted();
    const old = await countdownBox();
    // A displayed second, over 71 frames: the page sleeps on a timer instead
    // of waking at each frame, and never for an animation frame, which costs
    // the browser more than the game's frame does; it paints the change alone.
    await untilTheCountdownChanges();
    const tick = await counted();
    assert.ok(tick.frames - before.frames >= 71, `${tick.frames - before.frames} frames`);
    assert.ok(tick.timersSet - before.timersSet <= 4, `${tick.timersSet - before.timersSet} wakes in a second`);
    assert.ok(tick.framesAsked - before.framesAsked <= 1, 'an animation frame only after the change');
    assert.equal(tick.transfers, 1);
    assert.equal(tick.paints, before.paints + 1);
    const clipped = tick.clip.map(([x, y, width, height]) => [x, y, x + width, y + height]);
    assert.deepEqual(clipped, [old, await countdownBox()], 'the old and the new countdown, nothing else');
    assert.equal(tick.drawing, 3, 'the background, the countdown, and the stopwatch beside it');
    await page.close();
  });

  // Counts the texts filled on any canvas, by the scale they are filled at,
  // and the bitmaps copied onto the game's canvas.
  const countTexts = () => {
    const counts = { filled: {}, copied: 0 };
    window.nuukanTexts = counts;
    const context = CanvasRenderingContext2D.prototype;
    const { fillText, drawImage } = context;
    context.fillText = function counted(...args) {
      const scale = this.getTransform().a;
      counts.filled[scale] = (counts.filled[scale] ?? 0) + 1;
      return fillText.apply(this, args);
    };
    context.drawImage = function counted(source, ...rest) {
      if (this.canvas.id === 'game' && source instanceof HTMLCanvasElement) counts.copied += 1;
      return drawImage.call(this, source, ...rest);
    };
  };

  test('each text is filled once and copied after; a new look or pixel ratio fills it again', async () => {
    const page = await openGame(shared.browser, shared.server.url, { before: [steppedClock, countTexts] });
    await page.waitForFunction(() => window.nuukanPage.everyFaceLoaded, { polling: 50 });
    await runFrames(page, 1);
    const counted = () => page.evaluate(() => {
      const { filled, copied } = window.nuukanTexts;
      Object.assign(window.nuukanTexts, { filled: {}, copied: 0 });
      return { filled, copied };
    });
    const linesShown = async () => (await texts(page)).reduce((lines, text) => lines + text.split('\n').length, 0);
    // In a whole orbit the pictures cross every text of the title screen.
    const orbit = async () => {
      await runFrames(page, 430);
      const { filled, copied } = await counted();
      assert.deepEqual(filled, {});
      assert.ok(copied > 100, `${copied} texts copied`);
    };

    await counted();
    await orbit();
    await clickCanvas(page, 60, 60);
    await runFrames(page, 3);
    assert.deepEqual((await counted()).filled, { 1: await linesShown() }, 'the new look, every line once');
    await orbit();
    // The page may be laid out twice on its way to the new ratio: each
    // scale it paints at fills every line once.
    await page.setViewport({ width: 1200, height: 800, deviceScaleFactor: 2 });
    await runFrames(page, 2);
    const { filled } = await counted();
    const ratio = await page.evaluate(() => window.nuukanPage.painter.ratio);
    const atRatio = Object.keys(filled).some((scale) => Math.abs(scale - ratio) < 1e-6);
    assert.ok(ratio > 1.9 && atRatio, JSON.stringify({ ratio, filled }));
    const lines = await linesShown();
    for (const [scale, count] of Object.entries(filled)) assert.equal(count, lines, `at ${scale}`);
    await orbit();
    await page.close();
  });

  // Paints the list on screen afresh, whole, with a painter of its own onto
  // a canvas of the game's size beside it, and compares the two canvases:
  // how many channels differ, and by how much at most.
  const unlikeAFreshPaint = async () => {
    const { Painter } = await import('./painter.js');
    const { list, strings, painter } = window.nuukanPage;
    const game = document.getElementById('game');
    const beside = document.createElement('canvas');
    Object.assign(beside.style, { position: 'absolute', width: `${game.clientWidth}px`, height: `${game.clientHeight}px` });
    document.body.append(beside);
    const fresh = new Painter(beside, painter.size, painter.background, painter.pictures);
    fresh.useRatio(painter.ratio);
    const everywhere = list.slice();
    for (let at = 0; at < everywhere.length; at += 9) everywhere[at + 8] = 1;
    fresh.paint(everywhere, new Int32Array([0, 0, painter.size.width, painter.size.height]), strings);
    const pixels = (canvas) => canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const [shown, painted] = [pixels(game), pixels(beside)];
    beside.remove();
    let differing = 0;
    let most = 0;
    for (let i = 0; i < shown.length; i++) {
      const by = Math.abs(shown[i] - painted[i]);
      if (by > 0) differing += 1;
      most = Math.max(most, by);
    }
    return { differing, most };
  };

  test('the title screen, repainted where its pictures move, shows what a whole paint shows', async () => {
    const page = await openGame(shared.browser, shared.server.url, {
      device: { width: 900, height: 640, deviceScaleFactor: 1.5 }, before: [steppedClock],
    });
    await page.waitForFunction(() => window.nuukanPage.everyFaceLoaded, { polling: 50 });
    const asAWholePaint = async (when) => {
      const { differing, most } = await page.evaluate(unlikeAFreshPaint);
      // An edge drawn within a repaint's clip is smoothed a few levels apart
      // from one drawn whole; a pixel the repaint missed is off by tens.
      assert.ok(most <= 12, `${when}: ${differing} channels differ, by up to ${most}`);
    };
    await runFrames(page, 215);
    await asAWholePaint('half an orbit');
    // Held down, the button is drawn pushed, and every text in a new look.
    const [x, y] = await onPage(page, 60, 60);
    await page.mouse.move(x, y);
    await page.mouse.down();
    for (const frames of [1, 40]) {
      await runFrames(page, frames);
      await asAWholePaint(`the button held, ${frames} frames on`);
    }
    await page.mouse.up();
    await runFrames(page, 1);
    await asAWholePaint('the button let go');
    await page.close();
  });

  // Fills each text the screen shows straight onto a canvas beside the
  // game's, in its language, at its pixel ratio, over the background alone,
  // and counts the device pixels that differ from the game's canvas: in the
  // text's box, and left of where any picture begins.
  const unlikeFilledInPlace = () => {
    const { list, strings, painter } = window.nuukanPage;
    const game = document.getElementById('game');
    const ratio = painter.ratio;
    const pictures = [];
    for (let at = 0; at < list.length; at += 9) {
      if (list[at] === 3) pictures.push((list[at + 1] - painter.pictures.at(list[at + 3], ratio).width / 2) * ratio);
    }
    const pictureLeft = Math.floor(Math.min(Infinity, ...pictures));
    const beside = document.createElement('canvas');
    [beside.width, beside.height] = [game.width, game.height];
    game.after(beside);
    const c = beside.getContext('2d', { alpha: false });
    const shown = game.getContext('2d');
    const unlike = {};
    for (let at = 0; at < list.length; at += 9) {
      if (list[at] !== 0) continue;
      const [x, y, stringId, colour, fontId] = list.subarray(at + 1, at + 6);
      const { lines, left, baselines, ink } = painter.layout(strings[stringId], strings[fontId], stringId, fontId);
      const x0 = Math.floor((x + ink[0]) * ratio);
      const y0 = Math.floor((y + ink[1]) * ratio);
      const width = Math.min(Math.ceil((x + ink[2]) * ratio), pictureLeft) - x0;
      const height = Math.ceil((y + ink[3]) * ratio) - y0;
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.fillStyle = painter.background;
      c.fillRect(0, 0, beside.width, beside.height);
      c.setTransform(ratio, 0, 0, ratio, 0, 0);
      c.font = strings[fontId];
      c.fillStyle = strings[colour];
      lines.forEach((line, i) => c.fillText(line, x + left, y + baselines[i]));
      const filled = c.getImageData(x0, y0, width, height).data;
      const copied = shown.getImageData(x0, y0, width, height).data;
      unlike[strings[stringId]] = filled.filter((value, i) => value !== copied[i]).length;
    }
    beside.remove();
    return unlike;
  };

  test('a copied text is the very pixels that filling it in place gives', async () => {
    const context = await shared.browser.createBrowserContext();
    const page = await openGame(context, shared.server.url, {
      device: { width: 900, height: 640, deviceScaleFactor: 1.5 }, before: [steppedClock],
    });
    await page.waitForFunction(() => window.nuukanPage.everyFaceLoaded, { polling: 50 });
    await page.keyboard.press('Enter');
    await runFrames(page, 2);
    const unlike = await page.evaluate(unlikeFilledInPlace);
    const countdown = Object.keys(unlike).find((text) => /^\d+$/.test(text));
    assert.deepEqual({ [countdown]: unlike[countdown] }, { [countdown]: 0 });
    await runRound(page);
    const onResult = await page.evaluate(unlikeFilledInPlace);
    assert.equal(Object.keys(onResult).length, 4);
    assert.deepEqual(Object.values(onResult), [0, 0, 0, 0], JSON.stringify(onResult));
    await context.close();
  });

  test('at a device pixel ratio of 2 the canvas has twice the pixels, and a click finds its cell', async () => {
    const context = await shared.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 1200, height: 800, deviceScaleFactor: 2 });
    await page.evaluateOnNewDocument(steppedClock);
    await page.goto(shared.server.url);
    await page.waitForFunction(() => window.nuukanPage?.list, { polling: 50 });
    await runFrames(page, 1);
    const size = await page.evaluate(() => [document.getElementById('game').width, document.getElementById('game').height]);
    assert.deepEqual(size, [2200, 1400]);
    await page.keyboard.press('Enter');
    await runFrames(page, 2);
    await clickCanvas(page, ...cellCentre([11, 0]));
    await runFrames(page, 2);
    const cells = (await items(page)).filter((item) => item.kind === 'rectangle');
    assert.equal(cells[11 * 12].fill, markedFill);
    assert.equal(cells.filter((cell) => cell.fill === markedFill).length, 1);
    await context.close();
  });
});

describe('pacing', () => {
  const framesAfter = async (page, milliseconds) => {
    const before = await page.evaluate(() => window.nuukanPage.frames);
    await page.evaluate((ms) => window.nuukanClock.advance(ms, ms), milliseconds);
    return (await page.evaluate(() => window.nuukanPage.frames)) - before;
  };

  test('a short stall is caught up, and what lies past a second is dropped', async () => {
    const page = await steppedGame();
    assert.equal(await framesAfter(page, 14), 1);
    assert.equal(await framesAfter(page, 500), 35);
    assert.equal(await framesAfter(page, 30000), 71);
    await page.close();
  });

  test('a tab shown again goes on where it stopped, without a burst', async () => {
    const page = await steppedGame();
    await page.keyboard.press('Enter');
    await runFrames(page, 2);
    const countdown = async () => (await texts(page)).find((t) => /^\d+$/.test(t));
    const shown = await countdown();
    const setVisibility = (state) => page.evaluate((state) => {
      Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    await setVisibility('hidden');
    // Thirty seconds hidden, with no animation frames.
    assert.equal(await framesAfter(page, 30000), 0);
    await setVisibility('visible');
    assert.equal(await framesAfter(page, 14), 1);
    assert.equal(await countdown(), shown);
    await page.close();
  });

  test('hiding and showing the tab costs the round no time', async () => {
    const page = await steppedGame();
    await page.keyboard.press('Enter');
    await runFrames(page, 2);
    // 100 times: 10 ms shown, a second hidden, 10 ms shown again.
    const frames = await page.evaluate(() => {
      const before = window.nuukanPage.frames;
      const setVisibility = (state) => {
        Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      };
      for (let i = 0; i < 100; i++) {
        window.nuukanClock.advance(10, 10);
        setVisibility('hidden');
        window.nuukanClock.advance(1000, 1000);
        setVisibility('visible');
        window.nuukanClock.advance(10, 10);
      }
      return window.nuukanPage.frames - before;
    });
    assert.equal(frames, Math.floor((100 * 20) / 14), 'a frame every 14 ms of the 2 s shown');
    await page.close();
  });
});

// A blank PNG of any size, small on the wire: one bit a pixel, compressed.
function blankPng(width, height) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (kind, data) => {
    const body = Buffer.concat([Buffer.from(kind, 'latin1'), data]);
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const check = Buffer.alloc(4);
    check.writeUInt32BE(crc(body));
    return Buffer.concat([length, body, check]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 1;  // bit depth; greyscale, no interlace
  const rows = Buffer.alloc(height * (1 + Math.ceil(width / 8)));
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', deflateSync(rows)), chunk('IEND', Buffer.alloc(0)),
  ]);
}

describe('pictures', () => {
  // How many device pixels of the timer's right part, clear of the countdown
  // beside it, differ from each of its two files drawn alone over the pink,
  // where and as large as the painter puts the timer.
  const timerPixelsOff = (page) => page.evaluate(async () => {
    const canvas = document.getElementById('game');
    const { ratio } = window.nuukanPage.painter;
    const [x0, y0, x1, y1] = [845, 420, 980, 580].map((at) => Math.round(at * ratio));
    const pixels = (context) => context.getImageData(x0, y0, x1 - x0, y1 - y0).data;
    const shown = pixels(canvas.getContext('2d'));
    const whole = (at) => Math.round(at * ratio) / ratio;
    const off = { ratio };
    for (const file of ['timer_nu.png', 'timer_nu@2x.png']) {
      const image = new Image();
      image.src = file;
      await image.decode();
      const alone = document.createElement('canvas');
      alone.width = canvas.width;
      alone.height = canvas.height;
      const c = alone.getContext('2d', { alpha: false });
      c.fillStyle = '#FFE1F2';
      c.fillRect(0, 0, alone.width, alone.height);
      c.setTransform(ratio, 0, 0, ratio, 0, 0);
      c.drawImage(image, whole(820), whole(420), 160, 160);
      const expected = pixels(c);
      let count = 0;
      for (let i = 0; i < shown.length; i += 4) {
        if ([0, 1, 2].some((k) => Math.abs(shown[i + k] - expected[i + k]) > 2)) count += 1;
      }
      off[file] = count;
    }
    return off;
  });

  test('on a phone at a device pixel ratio of 3 the timer is drawn from its 2 × file, at a ratio of 1 from its 1 × file', async () => {
    const pixel5 = KnownDevices['Pixel 5 landscape'];
    const phone = { ...pixel5, viewport: { ...pixel5.viewport, deviceScaleFactor: 3 } };
    const cases = [
      { device: phone, drawn: 'timer_nu@2x.png', other: 'timer_nu.png' },
      { device: { width: 1200, height: 800 }, drawn: 'timer_nu.png', other: 'timer_nu@2x.png' },
    ];
    for (const { device, drawn, other } of cases) {
      const context = await shared.browser.createBrowserContext();
      const page = await openGame(context, shared.server.url, { device, before: [steppedClock] });
      await runFrames(page, 1);
      await page.keyboard.press('Enter');
      await runFrames(page, 2);
      const off = await timerPixelsOff(page);
      assert.equal(off[drawn], 0, `drawn from ${drawn} at a ratio of ${off.ratio}: ${JSON.stringify(off)}`);
      // Else the look above could not tell the two files apart.
      assert.ok(off[other] > 500, `${other} at a ratio of ${off.ratio}: ${JSON.stringify(off)}`);
      assert.deepEqual(page.problems, []);
      await context.close();
    }
  });

  test('a picture too large is refused by its size, in one line as a missing one is', async () => {
    const page = await shared.browser.newPage();
    const huge = blankPng(20000, 20000);
    // Earlier tests' visits left the service worker keeping the real
    // pictures, and what it serves never reaches the interception.
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    page.on('request', (request) => (request.url().endsWith('/tensin.png')
      ? request.respond({ status: 200, contentType: 'image/png', body: huge })
      : request.continue()));
    await page.goto(shared.server.url, { waitUntil: 'load' });
    const failure = await page.waitForSelector('#failure', { timeout: 20000 });
    assert.equal(
      await failure.evaluate((line) => line.textContent),
      'ヌーカンを探せ: cannot load the picture tensin.png: too large: 20000 × 20000 pixels, '
        + 'where the game takes at most 4096 pixels a side and 16 MiB decoded',
    );
    assert.equal(await page.$('#game'), null);
    await page.close();
  });
});
