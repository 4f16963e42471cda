import { Painter, stride } from './painter.js';
import { layoutBlock } from './text_layout.js';
import { pumpEvents } from './input.js';
import { paceFrames } from './pacing.js';
import { onOtherTabsHigh, readStoredHigh, writeStoredHigh } from './storage.js';

const measuring = document.createElement('canvas').getContext('2d');

function loadPicture(file) {
  return new Promise((loaded, failed) => {
    const picture = new Image();
    picture.onload = () => loaded(picture);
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
    period: call('frame_period_ms'),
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

async function loadFonts(looks) {
  // A face that fails to load leaves the next family in the list to draw.
  await Promise.all(looks.map((font) => document.fonts.load(font, 'ヌーカンを探せ Time').catch(() => {})));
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
  canvas.style.width = `${game.size.width}px`;
  canvas.style.height = `${game.size.height}px`;
  document.body.style.background = game.background;

  const fontsLoaded = loadFonts(game.looks());
  let pictures;
  try {
    pictures = await Promise.all([0, 1].map((name) => loadPicture(game.pictureFile(name))));
  } catch (error) {
    showFailure(error.message);
    return;
  }
  pictures.forEach((picture, name) => game.pictureSize(name, picture.naturalWidth, picture.naturalHeight));
  await fontsLoaded;

  const strings = [];
  const painter = new Painter(canvas, game.size, game.background, pictures);
  const page = { game, painter, strings, frames: 0, paints: 0, list: null };
  // `time` is when the animation frame that shows the paint began.
  const paint = (time = performance.now()) => {
    if (painter.ratio !== window.devicePixelRatio) {
      painter.useRatio(window.devicePixelRatio);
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
  canvas.focus({ preventScroll: true });
  runFrame();
  paint();
  page.firstFrameAt = performance.now();
  paceFrames({ period: game.period, runFrame, paint });
}

start();
