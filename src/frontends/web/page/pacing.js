// The game advances one frame every 14 ms of real time, so that a displayed
// second is a real one. While the screen changes, the frames due run at the
// display's own animation frames, so that each change is shown at once and
// several frames due together are painted once. While it stands still (a
// board nobody touches between two seconds of the countdown, the result),
// the page sleeps on a timer for as long as the game says, up to the frame
// that shows something new: an animation frame that paints nothing still
// costs the browser a whole frame of its own work, and a frame that rebuilds
// what is on screen costs the game one. The frames due meanwhile run together
// when it wakes.
//
// An input ends the sleep at once. The frames due until then run first, so
// that none of them sees the input, as none would have had the page been
// awake; the input then waits for the next frame, at the next animation
// frame.
//
// A hidden tab gets no animation frames and slow timers, and its time is not
// the game's: the game is told the time the page has been visible, so that
// it pauses while the tab is hidden and goes on where it stopped, without a
// burst and without losing the visible moments on either side of the hiding,
// however often the tab is hidden.
//
// Returns `wake(handOver)`, which hands an input over, through `handOver`.
export function paceFrames({ runDueFrames, untilNextChange }) {
  let hiddenFor = 0;
  let hiddenAt = document.visibilityState === 'hidden' ? performance.now() : null;
  // Stopped while hidden, for a frame that comes after the page heard it was
  // hidden; never backwards, for one timed a moment before it heard it was
  // shown again, since a step back and forth would be counted twice.
  let visibleTime = -Infinity;
  const visibleAt = (time) => {
    visibleTime = Math.max(visibleTime, Math.min(time, hiddenAt ?? Infinity) - hiddenFor);
    return visibleTime;
  };
  let sleep = null;
  const tick = (time) => {
    sleep = null;
    if (runDueFrames(visibleAt(time), time)) {
      requestAnimationFrame(tick);
    } else {
      // A timer never fires before its whole milliseconds.
      sleep = setTimeout(() => tick(performance.now()), Math.ceil(untilNextChange(visibleTime)));
    }
  };
  document.addEventListener('visibilitychange', () => {
    const now = performance.now();
    if (document.visibilityState === 'hidden') {
      hiddenAt ??= now;
    } else if (hiddenAt !== null) {
      hiddenFor += now - hiddenAt;
      hiddenAt = null;
    }
  });
  requestAnimationFrame(tick);
  return (handOver) => {
    if (sleep === null) {
      handOver();
      return;
    }
    clearTimeout(sleep);
    sleep = null;
    const now = performance.now();
    runDueFrames(visibleAt(now), now);
    handOver();
    requestAnimationFrame(tick);
  };
}

// Makes the game's inputs, and the changes from outside it, hand themselves
// over through `wake`, whoever calls them.
export function wakeOnInput(game, wake) {
  for (const name of ['press', 'release', 'mouseMove', 'keyDown', 'heardFromBrowser']) {
    const call = game[name];
    game[name] = (...args) => wake(() => call(...args));
  }
}
