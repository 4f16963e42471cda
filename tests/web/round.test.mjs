// A whole round at the page's real pace lasts a real minute.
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
