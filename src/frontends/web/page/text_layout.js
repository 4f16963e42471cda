// The desktop's text rule: a block of lines centred on its point, each line
// aligned left within the block, lines one font height apart.

// Antialiasing and glyphs that overhang their advance can colour a pixel or
// two beyond the measured box.
const inkMargin = 3;

export function layoutBlock(context, string, font) {
  context.font = font;
  const lines = string.split('\n');
  const metrics = lines.map((line) => context.measureText(line));
  const width = Math.max(...metrics.map((m) => m.width));
  const ascent = metrics[0].fontBoundingBoxAscent;
  const lineHeight = ascent + metrics[0].fontBoundingBoxDescent;
  const left = -width / 2;
  const top = (-lineHeight * lines.length) / 2;
  const baselines = lines.map((_, i) => top + i * lineHeight + ascent);
  let [x0, y0, x1, y1] = [left, top, left + width, top + lineHeight * lines.length];
  metrics.forEach((m, i) => {
    x0 = Math.min(x0, left - m.actualBoundingBoxLeft);
    x1 = Math.max(x1, left + m.actualBoundingBoxRight);
    y0 = Math.min(y0, baselines[i] - m.actualBoundingBoxAscent);
    y1 = Math.max(y1, baselines[i] + m.actualBoundingBoxDescent);
  });
  const ink = [x0 - inkMargin, y0 - inkMargin, x1 + inkMargin, y1 + inkMargin];
  return { lines, left, baselines, ink };
}
