// The stylesheet gives the canvas its size and place from the first layout,
// and follows resizes, turns of the phone, the browser's bars coming and
// going and the keys appearing with a first touch. Here the scale it is
// shown at is handed on, whenever it changes, so that the backing store can
// be the shown size times the device's pixel ratio.
export function fitCanvas({ canvas, size, onResize }) {
  const fit = () => onResize(canvas.getBoundingClientRect().width / size.width);
  new ResizeObserver(fit).observe(canvas);
  fit();
}
