import { Painter, stride } from './painter.js';
import { layoutBlock } from './text_layout.js';
import { pumpEvents } from './input.js';
import { paceFrames } from './pacing.js';
import { onOtherTabsHigh, readStoredHigh, writeStoredHigh } from './storage.js';
import { fitCanvas } from './fit.js';
import { pressKeysOnScreen } from './keys_on_screen.js';
import { keepForOffline } from './offline.js';

const measuring = document.createElement('canvas').getContext('2d');

// The game's size rule is asked as soon as the size is known, before the
// picture is drawn and so decoded.
function loadPicture(file, game) {
  return new Promise((loaded, failed) => {
    const picture = new Image();
    picture.onload = () => {
      const problem = game.pictureSizeProblem(picture.naturalWidth, picture.naturalHeight);
      if (problem) failed(new Error(`cannot load the picture ${file}: ${problem}`));
      else loaded(picture);
    };
    picture.onerror = () => failed(new Error(`cannot load the picture ${file}`));
    picture.src = file;
  });
}

// The game's calls, named as the core names them.
function gameOf(module) {
  const call = (name, ...args) => module[`_nuukan_${name}`](...args);
  const text = (pointer) => module.UTF8ToString(pointer);
  return {
    size: { width: call('canvas_width'), height: call('canvas_height') },
    background: text(call('canvas_background')),
    currentFont: () => text(call('current_font')),
    framesDue: (time) => call('frames_due', time),
    restartPacing: () => call('restart_pacing'),
    pictureSizeProblem: (width, height) => text(call('picture_size_problem', width, height)),
    pictureFile: (name) => text(call('picture_file', name)),
    pictureSize: (name, width, height) => call('picture_size', name, width, height),
    looks: () => Array.from({ length: call('look_count') }, (_, i) => text(call('look_font', i))),
    press: () => call('press'),
    release: () => call('release'),
    mouseMove: (x, y) => call('mouse_move', x, y),
    keyDown: (name) => module.ccall('nuukan_key_down', null, ['string'], [name]),
    frame: () => call('frame'),
    heardFromBrowser: () => call('heard_from_browser'),
    forgetScreen: () => call('forget_screen'),
    forgetMeasures: () => call('forget_measures'),
    // The list as painted next, the region that changed and the strings that
    // are new since the last call; views into the game's memory.
    preparePaint(strings) {
      const regionLength = call('prepare_paint') * 4;
      const freshCount = call('fresh_count');
      const lengths = new Int32Array(module.HEAP32.buffer, call('fresh_lengths'), freshCount);
      let at = call('fresh_bytes');
      for (const length of lengths) {
        strings.push(decoder.decode(module.HEAPU8.subarray(at, at + length)));
        at += length;
      }
      return {
        list: new Float64Array(module.HEAPF64.buffer, call('list_data'), call('list_length') * stride),
        region: new Int32Array(module.HEAP32.buffer, call('region_data'), regionLength),
      };
    },
  };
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
  const module = await createNuukan({
    measureTextBlock: (string, font) => layoutBlock(measuring, string, font).ink,
    readStoredHigh,
    writeStoredHigh,
  });
  const game = gameOf(module);
  const canvas = document.getElementById('game');

  // Only the face the first frame draws with is waited for.
  const fontsLoaded = loadFonts([game.currentFont()]);
  let pictures;
  try {
    pictures = await Promise.all([0, 1].map((name) => loadPicture(game.pictureFile(name), game)));
  } catch (error) {
    showFailure(error.message);
    return;
  }
  pictures.forEach((picture, name) => game.pictureSize(name, picture.naturalWidth, picture.naturalHeight));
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
    const { list, region } = game.preparePaint(strings);
    page.list = list;
    page.paintedAt = time;
    if (region.length === 0) return;
    painter.paint(list, region, strings);
    page.paints += 1;
  };
  const runFrame = () => {
    game.frame();
    page.frames += 1;
  };
  window.nuukanPage = page;

  game.heardFromBrowser();
  onOtherTabsHigh(() => game.heardFromBrowser());
  pumpEvents(game, canvas, game.size);
  const keys = document.getElementById('keys');
  pressKeysOnScreen(game, keys);
  fitCanvas({
    canvas, size: game.size,
    // Repainted at once, so that the new size never shows an empty canvas.
    onResize: (scale) => {
      page.scale = scale;
      if (page.list) paint();
    },
  });
  canvas.focus({ preventScroll: true });
  runFrame();
  paint();
  page.firstFrameAt = performance.now();
  paceFrames({ game, runFrame, paint });
  afterFirstFrame(async () => {
    // Texts measured before their face arrived would keep the wrong boxes.
    await loadFonts(game.looks());
    painter.layouts.clear();
    game.forgetMeasures();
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
