import { keySymbol } from './keys.js';

// Events only set the game's latches, for the whole window, as the desktop
// game binds them; positions are mapped back to canvas pixels whatever the
// page's zoom or the display's pixel ratio.
export function pumpEvents(game, canvas, size) {
  const toCanvas = (event) => {
    const box = canvas.getBoundingClientRect();
    return [
      Math.floor(((event.clientX - box.left) * size.width) / box.width),
      Math.floor(((event.clientY - box.top) * size.height) / box.height),
    ];
  };
  // The keys on screen send keys, not presses.
  const onKeys = (event) => event.target instanceof Element && event.target.closest('#keys');
  window.addEventListener('pointermove', (event) => {
    // A finger points only where it lands: one sliding while another taps
    // must not carry the tap away.
    if (event.pointerType !== 'touch') game.mouseMove(...toCanvas(event));
  });
  window.addEventListener('pointerdown', (event) => {
    if (onKeys(event)) return;
    // A touch has no hover before it: where it lands is its motion. A second
    // finger down is a second press where it lands.
    if (event.pointerType !== 'mouse') game.mouseMove(...toCanvas(event));
    game.press();
    // The middle button would start the browser's scrolling.
    if (event.button === 1) event.preventDefault();
  });
  window.addEventListener('pointerup', () => game.release());
  window.addEventListener('pointercancel', () => game.release());
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  window.addEventListener('keydown', (event) => {
    game.keyDown(keySymbol(event));
    if (!event.ctrlKey && !event.metaKey && !event.altKey && event.key !== 'F5' && event.key !== 'F12') {
      event.preventDefault();
    }
  });
}
