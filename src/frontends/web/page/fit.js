// The canvas takes the largest size that fits the visible window beside the
// keys, in the game's own shape, centred, and never over one canvas pixel to
// a CSS pixel. It follows resizes, turns of the phone and the browser's bars
// coming and going, and hands on the scale it is shown at, so that the
// backing store can be the displayed size times the device's pixel ratio.

// Under this many CSS pixels a cell is hard to tap, and a phone held upright
// is asked to turn.
const smallestComfortableCell = 24;

// Only a touch screen that reports its orientation can be turned: a desktop
// window that is merely tall is not asked to.
const canTurn = () => navigator.maxTouchPoints > 0 && Boolean(window.screen?.orientation);

// The visible window in CSS pixels at the page's own zoom, so that a pinch
// zoom of the page does not shrink the game.
function visibleWindow() {
  const view = window.visualViewport;
  if (!view) return { width: window.innerWidth, height: window.innerHeight };
  return { width: view.width * view.scale, height: view.height * view.scale };
}

// What the keys and the hint take up beside or below the canvas, with margins.
function takenBy(element, portrait) {
  if (!element || element.hidden || getComputedStyle(element).display === 'none') return { width: 0, height: 0 };
  const box = element.getBoundingClientRect();
  const style = getComputedStyle(element);
  const width = box.width + parseFloat(style.marginLeft) + parseFloat(style.marginRight);
  const height = box.height + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
  return portrait ? { width: 0, height } : { width, height: 0 };
}

export function scaleToFit(room, size) {
  return Math.min(1, room.width / size.width, room.height / size.height);
}

export function fitCanvas({ canvas, size, cellWidth, keys, hint, onResize }) {
  const fit = () => {
    const shown = visibleWindow();
    const portrait = window.matchMedia('(orientation: portrait)').matches;
    const room = (hinted) => {
      hint.hidden = !hinted;
      const byKeys = takenBy(keys, portrait);
      const byHint = takenBy(hint, true);
      return { width: shown.width - byKeys.width, height: shown.height - byKeys.height - byHint.height };
    };
    let scale = scaleToFit(room(false), size);
    if (portrait && scale * cellWidth < smallestComfortableCell && canTurn()) scale = scaleToFit(room(true), size);
    // Whole CSS pixels keep the backing store's pixels square.
    const width = Math.max(1, Math.floor(size.width * scale));
    const height = Math.max(1, Math.round((width * size.height) / size.width));
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    onResize(width / size.width);
  };
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  window.visualViewport?.addEventListener('resize', fit);
  // The keys appear with the first touch, and take their room from then on.
  new ResizeObserver(fit).observe(keys);
  fit();
  return fit;
}
