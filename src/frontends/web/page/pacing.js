// The game advances one frame every 14 ms of real time, so that a displayed
// second is a real one. Animation frames come at the display's own rate, and
// each runs whatever frames the game says are due. A hidden tab gets no
// animation frames, and its time is not the game's: the game is told the time
// the page has been visible, so that it pauses while the tab is hidden and
// goes on where it stopped, without a burst and without losing the visible
// moments on either side of the hiding, however often the tab is hidden.
export function paceFrames({ runDueFrames }) {
  let hiddenFor = 0;
  let hiddenAt = document.visibilityState === 'hidden' ? performance.now() : null;
  // Stopped while hidden, for a frame that comes after the page heard it was
  // hidden; never backwards, for one timed a moment before it heard it was
  // shown again, since a step back and forth would be counted twice.
  let visibleTime = -Infinity;
  const tick = (time) => {
    visibleTime = Math.max(visibleTime, Math.min(time, hiddenAt ?? Infinity) - hiddenFor);
    runDueFrames(visibleTime, time);
    requestAnimationFrame(tick);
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
