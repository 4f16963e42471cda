import { Painter, stride } from './painter.js';
import { layoutBlock } from './text_layout.js';
import { pumpEvents } from './input.js';
import { paceFrames, wakeOnInput } from './pacing.js';
import { lockStoredHigh, onOtherTabsHigh, readStoredHigh, writeStoredHigh } from './storage.js';
import { fitCanvas } from './fit.js';
import { pressKeysOnScreen } from './keys_on_screen.js';
import { playByGamepad } from './gamepad.js';
import { keepForOffline } from './offline.js';
import { loadPictures } from './pictures.js';

const measuring = document.createElement('canvas').getContext('2d');

// The game's calls, named as the core names them. Each function is looked
// up by its name once, after its first call, which puts the wasm's own
// function in place of the one that found it: a lookup at every call would
// cost more than most calls do.
function gameOf(module) {
  const found = new Map();
  const call = (name, ...args) => {
    const known = found.get(name);
    if (known) return known(...args);
    const result = module[`_nuukan_${name}`](...args);
    found.set(name, module[`_nuukan_${name}`]);
    return result;
  };
  // The list and the region of the last changes, copied out of the game's
  // memory, since a view into it goes when the memory grows. Kept from one
  // paint to the next while their lengths stay: a new array at each paint
  // costs more than the copy.
  let list = new Float64Array(0);
  let region = new Int32Array(0);
  const text = (pointer) => module.UTF8ToString(pointer);
  return {
    size: { width: call('canvas_width'), height: call('canvas_height') },
    background: text(call('canvas_background')),
    currentFont: () => text(call('current_font')),
    pictureCount: call('picture_count'),
    runFirstFrame: () => call('run_first_frame'),
    runDueFrames: (time) => call('run_due_frames', time),
    untilNextChange: (time) => call('until_next_change', time),
    restartPacing: () => call('restart_pacing'),
    pictureSizeProblem: (width, height) => text(call('picture_size_problem', width, height)),
    pictureFile: (name) => text(call('picture_file', name)),
    pictureSize: (name, width, height) => call('picture_size', name, width, height),
    doublePictureFile: (name) => text(call('double_picture_file', name)),
    takesDoublePicture: (width, height, doubleWidth, doubleHeight) =>
      call('takes_double_picture', width, height, doubleWidth, doubleHeight) !== 0,
    drawsDoublePictures: (ratio) => call('draws_double_pictures', ratio) !== 0,
    looks: () => Array.from({ length: call('look_count') }, (_, i) => text(call('look_font', i))),
    press: () => call('press'),
    release: () => call('release'),
    mouseMove: (x, y) => call('mouse_move', x, y),
    keyDown: (name) => module.ccall('nuukan_key_down', null, ['string'], [name]),
    heardFromBrowser: () => call('heard_from_browser'),
    forgetScreen: () => call('forget_screen'),
    forgetMeasures: () => call('forget_measures'),
    // Nothing when the screen is as last painted; otherwise the list to paint,
    // the region that changed, and the strings new since the last changes.
    // The list and the region hold until the next changes are taken.
    takeChanges(strings) {
      const regionLength = call('take_changes') * 4;
      if (regionLength === 0) return null;
      const freshCount = call('fresh_count');
      if (freshCount > 0) {
        const lengths = new Int32Array(module.HEAP32.buffer, call('fresh_lengths'), freshCount);
        let at = call('fresh_bytes');
        for (const length of lengths) {
          strings.push(decoder.decode(module.HEAPU8.subarray(at, at + length)));
          at += length;
        }
      }
      list = copied(module.HEAPF64, call('list_data') / 8, call('list_length') * stride, list);
      region = copied(module.HEAP32, call('region_data') / 4, regionLength, region);
      return { list, region };
    },
  };
}

// `length` numbers of `heap` from `start` on, into `into` when it is as long.
function copied(heap, start, length, into) {
  const copy = into.length === length ? into : new heap.constructor(length);
  for (let i = 0; i < length; i++) copy[i] = heap[start + i];
  return copy;
}

const decoder = new TextDecoder();

// A face that fails to load leaves the next family in the list to draw.
async function loadFonts(fonts) {
  await Promise.all(fonts.map((font) => document.fonts.load(font, 'ヌーカンを探せ Time').catch(() => {})));
}

function showFailure(message) {
  const failure = document.createElement('p');
  failure.id = 'failure';
  failure.textContent = `ヌーカンを探せ: ${message}`;
  document.getElementById('game').replaceWith(failure);
}

async function start() {
  // The lock's turn may change the high score shown: it wakes the page as an
  // input does, once the pacing runs.
  let wake = (handOver) => handOver();
  const module = await createNuukan({
    measureTextBlock: (string, font) => layoutBlock(measuring, string, font).ink,
    readStoredHigh,
    writeStoredHigh,
    lockStoredHigh: (turn) => lockStoredHigh((elsewhere) => wake(() => turn(elsewhere))),
  });
  const game = gameOf(module);
  const canvas = document.getElementById('game');

  // Only the face the first frame draws with is waited for.
  const fontsLoaded = loadFonts([game.currentFont()]);
  let pictures;
  try {
    pictures = await loadPictures(game);
  } catch (error) {
    showFailure(error.message);
    return;
  }
  await fontsLoaded;

  const strings = [];
  const painter = new Painter(canvas, game.size, game.background, pictures);
  const page = { game, painter, strings, frames: 0, paints: 0, list: null, scale: 1 };
  // `time` is when the animation frame that shows the paint began.
  const paint = (time = performance.now()) => {
    const ratio = page.scale * window.devicePixelRatio;
    if (painter.ratio !== ratio) {
      painter.useRatio(ratio);
      game.forgetScreen();
    }
    const changes = game.takeChanges(strings);
    if (!changes) return false;
    page.list = changes.list;
    page.paintedAt = time;
    painter.paint(changes.list, changes.region, strings);
    page.paints += 1;
    return true;
  };
  // `visibleTime` is the game's clock: the time the page has been visible.
  // Whether anything was painted.
  const runDueFrames = (visibleTime, time) => {
    const ran = game.runDueFrames(visibleTime);
    page.frames += ran;
    return ran > 0 && paint(time);
  };
  window.nuukanPage = page;

  wake = paceFrames({ runDueFrames, untilNextChange: game.untilNextChange });
  wakeOnInput(game, wake);
  game.heardFromBrowser();
  onOtherTabsHigh(() => game.heardFromBrowser());
  pumpEvents(game, canvas, game.size);
  const keys = document.getElementById('keys');
  pressKeysOnScreen(game, keys);
  playByGamepad(game);
  fitCanvas({
    canvas, size: game.size,
    // Repainted at once, so that the new size never shows an empty canvas.
    onResize: (scale) => {
      page.scale = scale;
      if (page.list) paint();
    },
  });
  canvas.focus({ preventScroll: true });
  game.runFirstFrame();
  page.frames += 1;
  paint();
  page.firstFrameAt = performance.now();
  afterFirstFrame(async () => {
    // Texts measured before their face arrived would keep the wrong boxes.
    await loadFonts(game.looks());
    painter.forgetFaces();
    game.forgetMeasures();
    // At once: the page may be asleep on a screen that stands still.
    paint();
    page.everyFaceLoaded = true;
    keepForOffline();
  });
}

// Once the first frame is on screen and the page is idle; a busy page gets
// there within a second anyway.
function afterFirstFrame(work) {
  if (window.requestIdleCallback) window.requestIdleCallback(work, { timeout: 1000 });
  else setTimeout(work, 200);
}

start();
