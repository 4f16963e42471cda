import { launch, newProfile, removeProfile, startServer } from './browser.mjs';
const server = await startServer();
for (let run = 0; run < 3; run++) {
const profile = await newProfile(); const browser = await launch({ profile });
const out = [];
for (const visit of ['first', 'repeat']) {
  const page = visit === 'repeat' ? (await browser.pages()).at(-1) : await browser.newPage();
  if (visit === 'repeat') { await page.waitForFunction(async () => !('serviceWorker' in navigator) || !document.querySelector('link[rel=manifest]') || (await navigator.serviceWorker.getRegistration())?.active?.state === 'activated', { polling: 100, timeout: 5000 }).catch(() => out.push('no sw')); await page.reload(); }
  else await page.goto(server.url);
  await page.waitForFunction(() => window.nuukanPage?.firstFrameAt, { polling: 20 });
  out.push(`${visit} ${(await page.evaluate(() => window.nuukanPage.firstFrameAt)).toFixed(0)} controlled=${await page.evaluate(() => Boolean(navigator.serviceWorker?.controller))}`);
}
console.log(out.join(' | '));
await browser.close(); await removeProfile(profile);
}
await server.close();
