// Every look draws every character the game shows, with the fonts of this
// machine and with none at all, when only the faces the page ships remain.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { launch, newProfile, openGame, removeProfile, runFrames, runRound, startServer, steppedClock, texts } from './browser.mjs';

let server;
let noFonts;

before(async () => {
  server = await startServer();
  noFonts = await mkdtemp(join(tmpdir(), 'nuukan-no-fonts-'));
  await writeFile(join(noFonts, 'fonts.conf'), `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>${noFonts}/none</dir><cachedir>${noFonts}/cache</cachedir></fontconfig>\n`);
});
after(async () => {
  await server?.close();
  await rm(noFonts, { recursive: true, force: true });
});

// The texts of all three screens, as the game draws them.
async function everyText(page) {
  await runFrames(page, 2);
  const seen = new Set(await texts(page));
  await page.keyboard.press('Enter');
  await runFrames(page, 2);
  (await texts(page)).forEach((t) => seen.add(t));
  await runRound(page);
  (await texts(page)).forEach((t) => seen.add(t));
  return [...seen];
}

// Draws each character alone and compares it with a character no font here
// has, which comes out as the missing-glyph box.
async function boxedCharacters(page, characters) {
  return page.evaluate((characters) => {
    const canvas = document.createElement('canvas');
    canvas.width = 80;
    canvas.height = 80;
    const c = canvas.getContext('2d', { willReadFrequently: true });
    const draw = (font, character) => {
      c.clearRect(0, 0, 80, 80);
      c.font = font;
      c.fillText(character, 10, 60);
      return Array.from(c.getImageData(0, 0, 80, 80).data).join();
    };
    const boxed = [];
    for (const look of window.nuukanPage.game.looks()) {
      const font = look.replace(/\d+px/, '40px');
      const box = draw(font, '\uE000');
      const blank = draw(font, ' ');
      for (const character of characters) {
        const drawn = draw(font, character);
        if (drawn === box || drawn === blank) boxed.push(`${character} in ${look}`);
      }
    }
    return boxed;
  }, characters);
}

// The faces chromium actually drew each look with.
async function facesUsed(page) {
  const session = await page.createCDPSession();
  await session.send('DOM.enable');
  await session.send('CSS.enable');
  const looks = await page.evaluate(async () => {
    const all = window.nuukanPage.game.looks();
    const probes = all.map((font, i) => {
      const probe = document.createElement('div');
      probe.id = `look-${i}`;
      probe.style.font = font;
      probe.textContent = 'ヌーカンを探せ Time is up! 0123456789：';
      document.body.append(probe);
      return probe;
    });
    // Laid out, with every face they need loaded: a large face (the CJK
    // ones) still loading draws nothing yet, and names no face.
    probes.forEach((probe) => probe.getBoundingClientRect());
    await document.fonts.ready;
    return all;
  });
  // The page's own timers run on the test's clock.
  await new Promise((resolve) => setTimeout(resolve, 100));
  const { root } = await session.send('DOM.getDocument');
  const used = [];
  for (const [i, look] of looks.entries()) {
    const { nodeId } = await session.send('DOM.querySelector', { nodeId: root.nodeId, selector: `#look-${i}` });
    const { fonts } = await session.send('CSS.getPlatformFontsForNode', { nodeId });
    used.push({ look, fonts: fonts.map((f) => ({ family: f.familyName, custom: f.isCustomFont })) });
  }
  return used;
}

// QFontMetricsF's height() and ascent() in the desktop game, for each look
// at the prompt's and the heading's sizes (20 and 60 points, 27 and 80 px),
// as the Qt front end reads them from the same faces on Debian 12.
const qtMetrics = [
  { look: 0, px: 27, height: 39.094, ascent: 31.312 }, { look: 0, px: 80, height: 115.844, ascent: 92.797 },
  { look: 1, px: 27, height: 39.094, ascent: 31.312 }, { look: 1, px: 80, height: 115.844, ascent: 92.797 },
  { look: 2, px: 27, height: 29.750, ascent: 23.750 }, { look: 2, px: 80, height: 88.172, ascent: 70.391 },
  { look: 3, px: 27, height: 29.031, ascent: 23.750 }, { look: 3, px: 80, height: 86.062, ascent: 70.391 },
  { look: 4, px: 27, height: 29.906, ascent: 24.062 }, { look: 4, px: 80, height: 88.609, ascent: 71.297 },
];

// Each line's baseline in a block of four, as the page lays it out and as Qt would.
async function baselinesAgainstQt(page) {
  return page.evaluate(async (qtMetrics) => {
    const { layoutBlock } = await import('./text_layout.js');
    const context = document.createElement('canvas').getContext('2d');
    const looks = window.nuukanPage.game.looks();
    return qtMetrics.map(({ look, px, height, ascent }) => {
      const font = looks[look].replace(/\d+px/, `${px}px`);
      const { baselines } = layoutBlock(context, 'ヌーカン\nを\n探せ\nTime', font);
      const qt = baselines.map((_, i) => -2 * height + i * height + ascent);
      return { font, worst: Math.max(...baselines.map((b, i) => Math.abs(b - qt[i]))) };
    });
  }, qtMetrics);
}

for (const setting of ['installed', 'none']) {
  describe(`with the ${setting === 'none' ? 'machine\'s fonts hidden' : 'machine\'s fonts'}`, () => {
    let browser;
    let profile;
    let page;
    before(async () => {
      profile = await newProfile();
      const env = setting === 'none' ? { FONTCONFIG_FILE: join(noFonts, 'fonts.conf') } : {};
      browser = await launch({ profile, env });
      page = await openGame(browser, server.url, { before: [steppedClock] });
    });
    after(async () => {
      await browser?.close();
      await removeProfile(profile);
    });

    test('no character of any screen falls back to a box in any of the five looks', async () => {
      const shown = await everyText(page);
      const characters = [...new Set(shown.join('').replace(/\s/g, ''))];
      assert.ok(characters.includes('ヌ') && characters.includes('探') && characters.includes('：'));
      assert.deepEqual(await boxedCharacters(page, characters), []);
    });

    test("each look spaces its lines and places its baselines as the desktop's Qt does, within a pixel", async () => {
      for (const { font, worst } of await baselinesAgainstQt(page)) assert.ok(worst <= 1, `${font}: ${worst} px off`);
    });

    test('each look is drawn with the faces chosen for it', async (t) => {
      const used = await facesUsed(page);
      t.diagnostic(JSON.stringify(used));
      for (const { look, fonts } of used) {
        if (setting === 'none') {
          assert.ok(fonts.every((f) => f.custom && f.family.startsWith('Nuukan')), `${look}: ${JSON.stringify(fonts)}`);
        } else {
          const standIn = look.split('", "')[1].replace(/"/g, '');
          assert.ok(fonts.some((f) => !f.custom && f.family.startsWith(standIn)), `${look}: ${JSON.stringify(fonts)}`);
        }
      }
    });
  });
}
