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
    written = text;
    return '';
  } catch (error) {
    return `${error?.name ?? 'Error'}: ${error?.message ?? error}`;
  }
}

// Two tabs ending rounds at once must not put the lower score over the
// higher, so each reads, compares and writes in its turn, holding the lock
// named by the key (the Web Locks API). Yet a value written reaches the
// other tabs' processes tens of milliseconds later than the lock passes to
// them, so a tab that has written also holds, for a second, a lock naming
// what it wrote and when: the browser's lock manager shows it to every tab
// at once, and in order. A tab in its turn is told the highest score another
// tab wrote in the last second, which the stored value may not show yet. A
// lock older than that (a closed tab's can linger) counts for nothing.
// (Locks, like crypto.randomUUID, are only given to a secure origin.)
const tab = globalThis.crypto?.randomUUID?.() ?? `${Date.now()}-${Math.random()}`;
const writtenPrefix = `${key} written `;
const writtenLasts = 1000;
let written = null;
let releaseWritten = null;

async function writtenByOthers(locks) {
  let most = -1;
  const now = Date.now();
  for (const { name } of (await locks.query()).held ?? []) {
    if (!name?.startsWith(writtenPrefix)) continue;
    const [value, at, by] = name.slice(writtenPrefix.length).split(' ');
    const age = now - Number(at);
    if (by !== tab && /^\d{1,9}$/.test(value) && age >= -writtenLasts && age <= writtenLasts) {
      most = Math.max(most, Number(value));
    }
  }
  return most;
}

// Resolves once the lock naming the value is held; the one naming this
// tab's value before goes then, and this one a second later.
function holdWritten(locks, value) {
  return new Promise((held) => {
    locks.request(`${writtenPrefix}${value} ${Date.now()} ${tab}`, () => new Promise((release) => {
      releaseWritten?.();
      releaseWritten = release;
      setTimeout(release, writtenLasts);
      held();
    })).catch(() => held());
  });
}

// Runs `turn(writtenElsewhere)` once this tab alone holds the stored value;
// false where the browser has no locks, and the game then goes on without.
export function lockStoredHigh(turn) {
  const locks = navigator.locks;
  if (typeof locks?.request !== 'function') return false;
  let ran = false;
  locks.request(key, async () => {
    ran = true;
    const before = written;
    turn(await writtenByOthers(locks).catch(() => -1));
    if (written !== before) await holdWritten(locks, written);
  }).catch(() => {
    // A lock refused (a document without storage of its own) is no reason
    // to lose the score: it is written without one.
    if (!ran) turn(-1);
  });
  return true;
}

export function onOtherTabsHigh(heard) {
  window.addEventListener('storage', (event) => {
    if (event.key === key || event.key === null) heard();
  });
}
