import { launch, newProfile, openGame, startServer } from './browser.mjs';
import { KnownDevices } from 'puppeteer-core';
const server = await startServer(); const browser = await launch({ profile: await newProfile() });
const cases = [['800x600',{width:800,height:600}],['1024x600',{width:1024,height:600}],['1366x657',{width:1366,height:657}],['1920x1080',{width:1920,height:1080}],
 ['pixel5', KnownDevices['Pixel 5']], ['pixel5-land', KnownDevices['Pixel 5 landscape']], ['iphone13', KnownDevices['iPhone 13']], ['iphone13-land', KnownDevices['iPhone 13 landscape']], ['ipad-land', KnownDevices['iPad landscape']]];
for (const [name, d] of cases) {
  const ctx = await browser.createBrowserContext();
  const page = await ctx.newPage();
  const csp = [];
  await page.evaluateOnNewDocument(() => { window.cspViolations = []; document.addEventListener('securitypolicyviolation', (e) => window.cspViolations.push(e.violatedDirective + ' ' + e.blockedURI)); });
  page.on('console', (m) => { if (m.type() === 'error' || /Content Security/.test(m.text())) csp.push(m.text()); });
  if (d.viewport) await page.emulate(d); else await page.setViewport(d);
  await page.goto(server.url); await page.waitForFunction(() => window.nuukanPage?.list, { polling: 50 });
  await new Promise(r => setTimeout(r, 500));
  const info = await page.evaluate(() => { const c = document.getElementById('game'); const b = c.getBoundingClientRect(); const k = document.getElementById('keys').getBoundingClientRect();
    return { box: [b.x,b.y,b.width,b.height].map(v=>+v.toFixed(1)), store: [c.width,c.height], dpr: devicePixelRatio, keys: [k.x,k.y,k.width,k.height].map(v=>+v.toFixed(1)), hint: !document.getElementById('turn-hint').hidden, vp: [innerWidth, innerHeight], v: window.cspViolations }; });
  console.log(name, JSON.stringify(info), csp);
  await page.screenshot({ path: `/tmp/shots/${name}.png` });
  await ctx.close();
}
await browser.close(); await server.close();
