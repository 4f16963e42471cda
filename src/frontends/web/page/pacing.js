// The game advances one frame every 14 ms of real time, so that a displayed
// second is a real one. While the screen changes, the frames due run at the
// display's own animation frames, so that each change is shown at once and
// several frames due together are painted once. While nothing changes (a
// board nobody touches between two seconds of the countdown), the page
// sleeps on a timer until the next frame is due: an animation frame that
// paints nothing still costs the browser a whole frame of its own work, more
// than the game's frame does.
//
// A hidden tab gets no animation frames and slow timers, and its time is not
// the game's: the game is told the time the page has been visible, so that
// it pauses while the tab is hidden and goes on where it stopped, without a
// burst and without losing the visible moments on either side of the hiding,
// however often the tab is hidden.
export function paceFrames({ runDueFrames, untilNextFrame }) {
  let hiddenFor = 0;
  let hiddenAt = document.visibilityState === 'hidden' ? performance.now() : null;
  // Stopped while hidden, for a frame that comes after the page heard it was
  // hidden; never backwards, for one timed a moment before it heard it was
  // shown again, since a step back and forth would be counted twice.
  let visibleTime = -Infinity;
  const tick = (time) => {
    visibleTime = Math.max(visibleTime, Math.min(time, hiddenAt ?? Infinity) - hiddenFor);
    if (runDueFrames(visibleTime, time)) requestAnimationFrame(tick);
    else setTimeout(() => tick(performance.now()), untilNextFrame(visibleTime));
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
}
