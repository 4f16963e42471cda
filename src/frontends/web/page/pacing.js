// The game advances one frame every 14 ms of real time, so that a displayed
// second is a real one. Animation frames come at the display's own rate; at
// each the game's pacer says how many frames are due, which run back to back
// before one paint. A hidden tab gets no animation frames: coming back starts
// the count afresh, so the game pauses rather than bursting.
export function paceFrames({ game, runFrame, paint }) {
  const tick = (time) => {
    const due = game.framesDue(time);
    for (let frame = 0; frame < due; frame += 1) runFrame();
    if (due > 0) paint(time);
    requestAnimationFrame(tick);
  };
  document.addEventListener('visibilitychange', () => game.restartPacing());
  requestAnimationFrame(tick);
}
