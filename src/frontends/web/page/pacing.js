// The game advances one frame every 14 ms of real time, so that a displayed
// second is a real one. Animation frames come at the display's own rate, and
// each runs whatever frames the game says are due. A hidden tab gets no
// animation frames: coming back starts the count afresh, so the game pauses
// rather than bursting.
export function paceFrames({ game, runDueFrames }) {
  const tick = (time) => {
    runDueFrames(time);
    requestAnimationFrame(tick);
  };
  document.addEventListener('visibilitychange', () => game.restartPacing());
  requestAnimationFrame(tick);
}
