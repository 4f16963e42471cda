// Each text is filled once, at the device's resolution, into a bitmap of its
// own, which every later paint copies: filling glyphs costs far more than
// copying pixels, and on the title screen the moving pictures cross the
// texts in every frame. A bitmap starts on a whole device pixel and keeps
// the text's place within that pixel, so that the copy is the very pixels
// that filling the text in place would give.
export class TextBitmaps {
  // The language of the canvas the bitmaps are copied to: it picks the
  // faces and glyph forms a text is filled with, and a bitmap's canvas,
  // outside the page, would have none.
  constructor(language) {
    this.language = language;
    this.kept = new Map();
  }

  // The pixel ratio or the faces changed: every text is filled anew.
  clear() {
    this.kept.clear();
  }

  // Where a text item's ink lies, in whole device pixels, and which bitmap
  // shows it: `text` holds its centre, block, font, colour and a key for
  // the three.
  place(text, ratio) {
    const [x0, y0, x1, y1] = text.block.ink;
    const left = (text.x + x0) * ratio;
    const top = (text.y + y0) * ratio;
    const column = Math.floor(left);
    const row = Math.floor(top);
    return {
      column,
      row,
      width: Math.max(1, Math.ceil((text.x + x1) * ratio) - column),
      height: Math.max(1, Math.ceil((text.y + y1) * ratio) - row),
      key: `${text.key} ${left - column} ${top - row}`,
    };
  }

  // Copies the text to its place on `context`, whose transform is the
  // identity.
  draw(context, text, place, ratio) {
    let bitmap = this.kept.get(place.key);
    if (!bitmap) {
      bitmap = fill(text, place, ratio, this.language);
      this.kept.set(place.key, bitmap);
    }
    context.drawImage(bitmap, place.column, place.row);
  }

  // Lets go of the bitmaps of texts no longer on screen: a screen's texts
  // at a phone's pixel ratio take megabytes.
  keepOnly(keys) {
    for (const key of this.kept.keys()) {
      if (!keys.has(key)) this.kept.delete(key);
    }
  }
}

function fill(text, place, ratio, language) {
  const bitmap = document.createElement('canvas');
  bitmap.lang = language;
  bitmap.width = place.width;
  bitmap.height = place.height;
  const c = bitmap.getContext('2d');
  c.setTransform(ratio, 0, 0, ratio, -place.column, -place.row);
  c.font = text.font;
  c.fillStyle = text.colour;
  const { lines, left, baselines } = text.block;
  lines.forEach((line, i) => c.fillText(line, text.x + left, text.y + baselines[i]));
  return bitmap;
}
