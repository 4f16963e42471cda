// A whole round at the page's real pace lasts a real minute, of visible play
// when the tab is hidden and shown again and again.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { browserForTheFile, openGame, waitForScreen } from './browser.mjs';

const shared = browserForTheFile();

test('a whole round ends on the result screen after 60 ± 0.5 real seconds', { timeout: 120000 }, async (t) => {
  const page = await openGame(shared.browser, shared.server.url);
  // From the Enter that starts the round, as the player counts it, by the
  // page's own clock.
  await page.evaluate(() => window.addEventListener('keydown', (event) => { window.enterAt = event.timeStamp; }));
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'play');
  const ended = await waitForScreen(page, 'result', 90000);
  const seconds = (ended - (await page.evaluate(() => window.enterAt))) / 1000;
  t.diagnostic(`round lasted ${seconds.toFixed(3)} s`);
  assert.ok(Math.abs(seconds - 60) <= 0.5, `round lasted ${seconds} s`);
});

// The tab hidden and shown as a player switching tabs does, by minimizing
// its window: the page gets no animation frames while hidden.
test('a round with the tab hidden and shown 100 times lasts 60 ± 0.3 s of visible play', { timeout: 150000 }, async (t) => {
  const page = await openGame(shared.browser, shared.server.url);
  await page.evaluate(() => {
    window.addEventListener('keydown', (event) => { window.enterAt = event.timeStamp; });
    window.changes = [];
    document.addEventListener('visibilitychange', (event) => {
      window.changes.push([document.visibilityState, event.timeStamp]);
    });
  });
  const session = await page.createCDPSession();
  const { windowId } = await session.send('Browser.getWindowForTarget');
  const windowState = (state) => session.send('Browser.setWindowBounds', { windowId, bounds: { windowState: state } });
  const pause = (milliseconds) => new Promise((done) => { setTimeout(done, milliseconds); });
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'play');
  for (let i = 0; i < 100; i++) {
    await pause(40 + (i % 7) * 10);
    await windowState('minimized');
    await pause(30 + (i % 5) * 15);
    await windowState('normal');
  }
  const ended = await waitForScreen(page, 'result', 120000);
  const { enterAt, changes } = await page.evaluate(() => ({ enterAt: window.enterAt, changes: window.changes }));
  let hidden = 0;
  let hiddenAt = null;
  for (const [state, at] of changes) {
    if (state === 'hidden' && hiddenAt === null) hiddenAt = at;
    if (state === 'visible' && hiddenAt !== null) {
      hidden += at - hiddenAt;
      hiddenAt = null;
    }
  }
  const hides = changes.filter(([state]) => state === 'hidden').length;
  assert.equal(hides, 100, 'the tab was hidden 100 times');
  assert.equal(hiddenAt, null);
  const visible = (ended - enterAt - hidden) / 1000;
  t.diagnostic(`hidden 100 times for ${(hidden / 1000).toFixed(3)} s in all; visible play ${visible.toFixed(3)} s`);
  assert.ok(Math.abs(visible - 60) <= 0.3, `visible play lasted ${visible} s`);
});
