// The game advances one frame every framePeriod of real time, so that a
// displayed second is a real one. Animation frames come at the display's own
// rate: the time between them is owed to the game and paid in whole frames.
// A stall of up to a second is caught up; anything longer is dropped, and a
// hidden tab pauses rather than bursting when it comes back.
export const mostOwed = 1000;

export function paceFrames({ period, runFrame, paint }) {
  let last = null;
  let owed = 0;
  const tick = (time) => {
    if (last !== null) owed = Math.min(owed + (time - last), mostOwed);
    last = time;
    let ran = 0;
    for (; owed >= period; owed -= period) {
      runFrame();
      ran += 1;
    }
    if (ran > 0) paint(time);
    requestAnimationFrame(tick);
  };
  document.addEventListener('visibilitychange', () => {
    last = null;
    owed = 0;
  });
  requestAnimationFrame(tick);
}
