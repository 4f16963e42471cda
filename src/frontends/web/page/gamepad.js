// A gamepad of the standard layout plays as the keyboard does: the d-pad and
// the left stick send the arrows, A Space, Start Enter and B Escape, each
// through the same latch as the key. A held direction repeats as a held key
// does, after a delay, so that the cursor can cross the board in one push.
const buttonKeys = [
  { button: 0, key: 'space' },
  { button: 1, key: 'Escape' },
  { button: 9, key: 'Return' },
];
const directions = [
  { button: 12, key: 'Up', axis: 1, sign: -1 },
  { button: 13, key: 'Down', axis: 1, sign: 1 },
  { button: 14, key: 'Left', axis: 0, sign: -1 },
  { button: 15, key: 'Right', axis: 0, sign: 1 },
];
// Past half-way, along the axis the stick leans on most.
const stickLean = 0.5;
const repeatAfter = 400;
const repeatEvery = 100;

function stickLeans(pad, { axis, sign }) {
  const along = (pad.axes[axis] ?? 0) * sign;
  const across = Math.abs(pad.axes[1 - axis] ?? 0);
  return along >= stickLean && along >= across;
}

const pressed = (pad, button) => Boolean(pad.buttons[button]?.pressed);

// What one pad holds now, by key name: for a direction, when it next
// repeats; for a button, that it is down.
function readPad(pad, held, time, send) {
  const now = new Map();
  for (const { button, key } of buttonKeys) {
    if (!pressed(pad, button)) continue;
    if (!held.has(key)) send(key);
    now.set(key, Infinity);
  }
  for (const direction of directions) {
    if (!pressed(pad, direction.button) && !stickLeans(pad, direction)) continue;
    let next = held.get(direction.key);
    if (next === undefined) {
      send(direction.key);
      next = time + repeatAfter;
    } else if (time >= next) {
      send(direction.key);
      next = Math.max(next + repeatEvery, time);
    }
    now.set(direction.key, next);
  }
  return now;
}

// Polled at every animation frame while a pad is connected, since the
// Gamepad API has no events for buttons; with none, the page does no work for
// pads at all until the browser says one has come (it does at the pad's
// first press).
export function playByGamepad(game) {
  if (!navigator.getGamepads) return;
  let heldByPad = new Map();
  let polling = false;
  const poll = (time) => {
    const pads = [...navigator.getGamepads()].filter(Boolean);
    const held = new Map();
    for (const pad of pads) {
      if (pad.mapping !== 'standard') continue;
      held.set(pad.index, readPad(pad, heldByPad.get(pad.index) ?? new Map(), time, game.keyDown));
    }
    heldByPad = held;
    polling = pads.length > 0;
    if (polling) requestAnimationFrame(poll);
  };
  const startPolling = () => {
    if (polling) return;
    polling = true;
    requestAnimationFrame(poll);
  };
  window.addEventListener('gamepadconnected', startPolling);
  if ([...navigator.getGamepads()].some(Boolean)) startPolling();
}
