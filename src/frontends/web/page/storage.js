// The high score outlives the page in localStorage. Every copy of the game
// on this origin shares the one value, and it only ever rises: a write keeps
// the larger of the stored value and the new one. Storage that is missing or
// refused (private windows, blocked site data) is passed over in silence.
const key = 'nuukan-game.high-score';

function parse(value) {
  return /^\d{1,9}$/.test(value ?? '') ? Number(value) : 0;
}

export function storedHigh() {
  try {
    return parse(window.localStorage.getItem(key));
  } catch {
    return 0;
  }
}

// Returns the high score now kept, which another tab may have raised.
export function keepHigh(high) {
  try {
    const stored = parse(window.localStorage.getItem(key));
    if (high > stored) window.localStorage.setItem(key, String(high));
    return Math.max(stored, high);
  } catch {
    return high;
  }
}

export function onOtherTabsHigh(offer) {
  window.addEventListener('storage', (event) => {
    if (event.key === key || event.key === null) offer(storedHigh());
  });
}
