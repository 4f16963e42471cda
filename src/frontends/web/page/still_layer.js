import { alikeAtop, meetsAny, stride } from './display_list.js';

// The items atop the list that stand still, drawn once into a transparent
// layer the size of the canvas. On the title screen the pictures move
// beneath the button and the texts in every frame: one copy of the layer
// through the region shows all of them, where drawing each item the region
// meets costs a call and its JavaScript apiece. The layer is drawn only for
// items that stood still through the last two paints, so that a screen that
// changes all over (a new board) does not draw it at each paint for nothing,
// and only once they are painted again for what changes beneath them: the
// board above the countdown, which its changes never reach, is not worth
// the layer's megabytes.
export class StillLayer {
  constructor() {
    this.clear();
  }

  // The pixel ratio or the faces changed: the layer shows nothing.
  clear() {
    this.forget();
    this.previous = new Float64Array(0);
    this.stillBefore = 0;
  }

  forget() {
    this.canvas = null;
    this.items = new Float64Array(0);
    this.keys = new Set();
  }

  // How many items atop `list` the layer shows as they now are.
  heldOf(list) {
    const held = this.items.length / stride;
    return held > 0 && alikeAtop(list, this.items) === held ? held : 0;
  }

  // After `list` was painted with `held` of its items from the layer: draws
  // the layer anew when more of the items atop stood still through the last
  // two paints and the region met them. `draw(context, from)` draws the
  // list's items from the index `from` on, and returns the keys of the text
  // bitmaps it copied.
  afterPaint(list, held, width, height, draw) {
    const still = alikeAtop(list, this.previous);
    const stood = Math.min(still, this.stillBefore);
    // The list is the page's to fill anew at the next changes.
    if (this.previous.length !== list.length) this.previous = new Float64Array(list.length);
    this.previous.set(list);
    this.stillBefore = still;
    const from = list.length - stood * stride;
    if (stood <= held || !meetsAny(list, from)) {
      // A layer that shows none of the list lets its megabytes go.
      if (held === 0) this.forget();
      return;
    }
    if (!this.canvas) this.canvas = document.createElement('canvas');
    const c = this.canvas.getContext('2d');
    if (this.canvas.width !== width || this.canvas.height !== height) {
      [this.canvas.width, this.canvas.height] = [width, height];
    } else {
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.clearRect(0, 0, width, height);
    }
    this.keys = draw(c, from);
    this.items = list.slice(from);
  }

  // Copies the layer onto `context`, whose transform is the identity and
  // whose clip is the region, once over each of `boxes`.
  copyTo(context, boxes) {
    for (const [x0, y0, x1, y1] of disjoint(boxes)) {
      context.drawImage(this.canvas, x0, y0, x1 - x0, y1 - y0, x0, y0, x1 - x0, y1 - y0);
    }
  }
}

// Boxes [x0, y0, x1, y1] that cover the given ones and overlap nowhere, so
// that no pixel gets the layer's edges blended twice: those that overlap
// are merged into the box around both, until none do.
function disjoint(boxes) {
  const merged = boxes.map((box) => [...box]);
  const overlap = (a, b) => a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
  for (let i = 0; i < merged.length; i++) {
    const j = merged.findIndex((other, k) => k !== i && overlap(merged[i], other));
    if (j < 0) continue;
    const [a, b] = [merged[i], merged[j]];
    merged[i] = [Math.min(a[0], b[0]), Math.min(a[1], b[1]), Math.max(a[2], b[2]), Math.max(a[3], b[3])];
    merged.splice(j, 1);
    // The grown box may meet boxes already passed.
    i = -1;
  }
  return merged;
}
