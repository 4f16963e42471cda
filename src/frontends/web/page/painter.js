import { layoutBlock } from './text_layout.js';
import { TextBitmaps } from './text_bitmaps.js';

// One item of the flat list the game hands over: a kind, then its fields,
// then whether it meets the region being repainted.
export const stride = 9;
const kinds = { text: 0, rectangle: 1, oval: 2, picture: 3 };
const meetsRegion = 8;

// Paints the game's display list into a canvas at the device's pixel ratio,
// only within the region that changed.
export class Painter {
  constructor(canvas, size, background, pictures) {
    this.canvas = canvas;
    this.size = size;
    this.background = background;
    this.pictures = pictures;
    this.context = canvas.getContext('2d', { alpha: false });
    this.layouts = new Map();
    this.texts = new TextBitmaps(canvas.closest('[lang]')?.lang ?? '');
    this.useRatio(1);
  }

  // The backing store is the shown size times the device's pixel ratio, each
  // side rounded, so that the browser never resamples it: the shown height is
  // rounded to whole CSS pixels on its own, and can be a device pixel more
  // than the game's height times the ratio (left in the background colour).
  useRatio(ratio) {
    this.ratio = ratio;
    this.texts.clear();
    const { clientWidth, clientHeight } = this.canvas;
    this.canvas.width = Math.round(this.size.width * ratio);
    this.canvas.height = clientWidth > 0
      ? Math.round((clientHeight * this.size.width * ratio) / clientWidth)
      : Math.round(this.size.height * ratio);
    const c = this.context;
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.fillStyle = this.background;
    c.fillRect(0, 0, this.canvas.width, this.canvas.height);
  }

  // Faces arrived since texts were laid out.
  forgetFaces() {
    this.layouts.clear();
    this.texts.clear();
  }

  layout(string, font, stringId, fontId) {
    const key = fontId * 1048576 + stringId;
    let found = this.layouts.get(key);
    if (!found) {
      found = layoutBlock(this.context, string, font);
      this.layouts.set(key, found);
    }
    return found;
  }

  // region: [x0, y0, x1, y1, ...] in canvas pixels, whole and clipped.
  paint(list, region, strings) {
    const c = this.context;
    c.save();
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.beginPath();
    // In device pixels rounded outwards, so that no clip edge is blended.
    for (let i = 0; i < region.length; i += 4) {
      const x0 = Math.floor(region[i] * this.ratio);
      const y0 = Math.floor(region[i + 1] * this.ratio);
      c.rect(x0, y0, Math.ceil(region[i + 2] * this.ratio) - x0, Math.ceil(region[i + 3] * this.ratio) - y0);
    }
    c.clip();
    c.fillStyle = this.background;
    c.fill();
    c.setTransform(this.ratio, 0, 0, this.ratio, 0, 0);
    const shown = new Set();
    for (let at = 0; at < list.length; at += stride) {
      if (list[at] === kinds.text) shown.add(this.paintText(list, at, strings));
      else if (list[at + meetsRegion]) this.paintItem(list, at, strings);
    }
    c.restore();
    this.texts.keepOnly(shown);
  }

  // Copies the text's bitmap where it meets the region; returns the
  // bitmap's key either way.
  paintText(list, at, strings) {
    const [x, y, stringId, colour, fontId] = list.subarray(at + 1, at + 6);
    const font = strings[fontId];
    const block = this.layout(strings[stringId], font, stringId, fontId);
    const text = { x, y, font, colour: strings[colour], block, key: `${stringId} ${colour} ${fontId}` };
    const place = this.texts.place(text, this.ratio);
    if (list[at + meetsRegion]) {
      const c = this.context;
      c.setTransform(1, 0, 0, 1, 0, 0);
      this.texts.draw(c, text, place, this.ratio);
      c.setTransform(this.ratio, 0, 0, this.ratio, 0, 0);
    }
    return place.key;
  }

  paintItem(list, at, strings) {
    const c = this.context;
    switch (list[at]) {
      case kinds.rectangle: {
        // The outline straddles the edge with square corners: the outline's
        // colour out to its outer edge, the fill inside its inner edge.
        const [x0, y0, x1, y1, fill, outline, width] = list.subarray(at + 1, at + 8);
        const half = width / 2;
        c.fillStyle = strings[outline];
        c.fillRect(x0 - half, y0 - half, x1 - x0 + width, y1 - y0 + width);
        c.fillStyle = strings[fill];
        c.fillRect(x0 + half, y0 + half, x1 - x0 - width, y1 - y0 - width);
        break;
      }
      case kinds.oval: {
        const [x0, y0, x1, y1, fill, outline, width] = list.subarray(at + 1, at + 8);
        c.beginPath();
        c.ellipse((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2, 0, 0, 2 * Math.PI);
        c.fillStyle = strings[fill];
        c.fill();
        c.lineWidth = width;
        c.strokeStyle = strings[outline];
        c.stroke();
        break;
      }
      case kinds.picture: {
        const [x, y, name] = list.subarray(at + 1, at + 4);
        // On whole device pixels, as the desktop puts them, so that the
        // picture is shown as drawn rather than resampled.
        const { image, width, height } = this.pictures.at(name, this.ratio);
        const whole = (at) => Math.round(at * this.ratio) / this.ratio;
        c.drawImage(image, whole(x - width / 2), whole(y - height / 2), width, height);
        break;
      }
    }
  }
}
