// The high score outlives the page in localStorage, shared by every copy of
// the game on this origin. What the value means, and when it may be written
// over, is the game's own rule (the same as for the desktop game's file):
// this side only reads and writes the text, and says when the browser refuses.
const key = 'nuukan-game.high-score';

// The text kept, null when none is, undefined when the browser refuses
// storage (private windows, blocked site data).
export function readStoredHigh() {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return undefined;
  }
}

// An empty string when the browser kept the text, or why it did not (a full
// storage, a SecurityError, no storage at all).
export function writeStoredHigh(text) {
  try {
    window.localStorage.setItem(key, text);
    return '';
  } catch (error) {
    return `${error?.name ?? 'Error'}: ${error?.message ?? error}`;
  }
}

export function onOtherTabsHigh(heard) {
  window.addEventListener('storage', (event) => {
    if (event.key === key || event.key === null) heard();
  });
}
