// What the title screen costs at the least: the game's texts and shapes
// drawn once into a layer at the device's resolution, and its two pictures
// moved every 14 ms along the path they take in the game, each move
// repainting only the boxes they leave and enter, from the layer. No wasm,
// no display list. scripts/measure-web.mjs writes scene.json beside this
// page from the game's own title screen, and sets the figures beside the
// game's.
import { layoutBlock } from '../text_layout.js';

const period = 14;

function loadPicture(file) {
  return new Promise((loaded, failed) => {
    const picture = new Image();
    picture.onload = () => loaded(picture);
    picture.onerror = () => failed(new Error(`cannot load ${file}`));
    picture.src = file;
  });
}

function drawLayer(scene, width, height, ratio) {
  const layer = document.createElement('canvas');
  layer.width = width;
  layer.height = height;
  const c = layer.getContext('2d', { alpha: false });
  c.fillStyle = scene.background;
  c.fillRect(0, 0, width, height);
  c.setTransform(ratio, 0, 0, ratio, 0, 0);
  for (const oval of scene.ovals) {
    const [x0, y0, x1, y1] = oval.box;
    c.beginPath();
    c.ellipse((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, 0, 0, 2 * Math.PI);
    c.fillStyle = oval.fill;
    c.fill();
  }
  for (const text of scene.texts) {
    const block = layoutBlock(c, text.string, text.font);
    c.fillStyle = text.colour;
    block.lines.forEach((line, i) => c.fillText(line, text.x + block.left, text.y + block.baselines[i]));
  }
  return layer;
}

async function start() {
  const scene = await (await fetch('scene.json')).json();
  const picture = await loadPicture(scene.picture);
  await Promise.all(scene.texts.map((text) => document.fonts.load(text.font, text.string).catch(() => {})));
  const canvas = document.getElementById('game');
  const ratio = (canvas.getBoundingClientRect().width / scene.size.width) * window.devicePixelRatio;
  canvas.width = Math.round(scene.size.width * ratio);
  canvas.height = Math.round(scene.size.height * ratio);
  const c = canvas.getContext('2d', { alpha: false });
  const layer = drawLayer(scene, canvas.width, canvas.height, ratio);
  c.drawImage(layer, 0, 0);

  // A picture's box in device pixels, rounded outwards.
  const boxOf = ([x, y]) => {
    const x0 = Math.floor((x - picture.naturalWidth / 2) * ratio);
    const y0 = Math.floor((y - picture.naturalHeight / 2) * ratio);
    return [x0, y0, Math.ceil((x + picture.naturalWidth / 2) * ratio) - x0, Math.ceil((y + picture.naturalHeight / 2) * ratio) - y0];
  };
  const whole = (at) => Math.round(at * ratio);
  let shown = [];
  const show = (places) => {
    for (const [x, y, w, h] of [...shown, ...places.map(boxOf)]) c.drawImage(layer, x, y, w, h, x, y, w, h);
    for (const [x, y] of places) {
      c.drawImage(picture, whole(x - picture.naturalWidth / 2), whole(y - picture.naturalHeight / 2),
        whole(picture.naturalWidth), whole(picture.naturalHeight));
    }
    shown = places.map(boxOf);
  };
  show(scene.path[0]);
  const page = { firstFrameAt: performance.now(), frames: 1, paints: 1 };
  window.barePage = page;
  let startedAt = null;
  const tick = (time) => {
    startedAt ??= time - period;
    const due = Math.floor((time - startedAt) / period) - page.frames;
    if (due > 0) {
      page.frames += due;
      show(scene.path[page.frames % scene.path.length]);
      page.paints += 1;
    }
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
}

start();
