// The page itself: it loads and draws the title scene, says so clearly when the browser has
// no WebGL 2, and shows what is wrong when the content is damaged.
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {colours, open, site, start, waitForLine} from './browser.mjs';

let session;
before(async () => { session = await start(); });
after(async () => { await session?.close(); });

test('the page loads and draws the title scene, filling a portrait phone at its density', async () => {
  const {page, log} = await open(session.browser, session.url, {frames: 30});
  assert.equal(await page.locator('#message').isHidden(), true, log.join('\n'));
  assert.equal(await page.locator('#loading').isHidden(), true);
  const drawn = await colours(page);
  // 390 × 844 CSS pixels at twice the density; the sky at the top is light blue.
  assert.deepEqual([drawn.width, drawn.height], [780, 1688]);
  const [r, g, b] = drawn.top;
  assert.ok(b > 200 && b > r + 30 && g > r, `sky colour ${drawn.top}`);
  // Sky, grass, road, shapes, title and confetti: many colours, not a cleared screen.
  assert.ok(drawn.buckets >= 8, `only ${drawn.buckets} colours drawn`);
  assert.ok(log.some((line) => line.includes('Window: browser')), log.join('\n'));
  await page.close();
});

test("a phone's notch and home bar reach the game as its safe area; landscape fills the column's sides", async () => {
  const insets = {};
  const {page, log} = await open(session.browser, session.url, {
    frames: 10,
    before: async (p) => {
      insets.cdp = await p.context().newCDPSession(p);
      await insets.cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 47, bottom: 34}});
    },
  });
  // CSS pixels at twice the density.
  await waitForLine(page, log, 'Screen: safe area 0 94 0 68 pixels in from the left, top, right, bottom');
  assert.equal(await page.locator('#stage .side:not([hidden])').count(), 0);

  // Turned: the notch on a side, beside the column, out of its way; the home bar under it.
  await insets.cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {left: 47, right: 47, bottom: 21}});
  await page.setViewportSize({width: 844, height: 390});
  await waitForLine(page, log, 'Screen: safe area 0 0 0 42 pixels in from the left, top, right, bottom');
  await page.waitForFunction(() => document.querySelectorAll('#stage .side:not([hidden])').length === 2);
  const readSides = () => page.evaluate(() => {
    const column = document.getElementById('canvas').getBoundingClientRect();
    return {column: [column.left, column.width, column.height],
            sides: [...document.querySelectorAll('#stage .side')].map((side) => {
              const [r, g, b] = side.getContext('2d').getImageData(0, 0, 1, 1).data;
              // Where the page put it (the blur draws it a little larger).
              return {left: parseFloat(side.style.left), width: parseFloat(side.style.width), top: [r, g, b]};
            })};
  });
  // The sides fill what the column leaves, to the pixel, and each side's top is the column's
  // edge there (the sides are taken again a few times a second: waits for `looks` at the top).
  const checkSides = async (pageWidth, looks, what) => {
    let sides;
    for (const until = Date.now() + 10000; Date.now() < until; await page.waitForTimeout(100)) {
      sides = await readSides();
      if (sides.sides.every((side) => looks(side.top))) break;
    }
    const [left, width, height] = sides.column;
    assert.ok(Math.abs(width / height - 9 / 16) < 0.01, `a column ${width} × ${height}`);
    const expected = [[0, left], [left + width, pageWidth - left - width]];
    sides.sides.forEach((side, i) => {
      assert.ok(Math.abs(side.left - expected[i][0]) < 1 && Math.abs(side.width - expected[i][1]) < 1,
                `side ${i} at ${side.left}, ${side.width} wide`);
      assert.ok(looks(side.top), `side's top ${side.top}, not ${what}`);
    });
  };
  // A phone's landscape column is too short for a finger's buttons: the game asks for the
  // phone upright, its notice's shade (#1B2A4A) filling the column and so the sides, not
  // the page's own dark blue (#1D2433).
  const near = (colour, [r, g, b]) => Math.abs(colour[0] - r) + Math.abs(colour[1] - g) + Math.abs(colour[2] - b) < 12;
  await checkSides(844, (top) => near(top, [0x1b, 0x2a, 0x4a]), "the turn-your-phone notice's shade");
  // A tablet held sideways has the height to play: the column shows the game, sky at the top.
  await insets.cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {}});
  await page.setViewportSize({width: 1024, height: 600});
  await checkSides(1024, ([r, , b]) => b > 150 && b > r + 30, 'the sky');
  await page.close();
});

test('without WebGL 2 the page says what is missing instead of loading', async () => {
  const {page} = await open(session.browser, session.url, {
    before: (p) => p.addInitScript(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
        return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
      };
    }),
  });
  const message = await page.locator('#message').innerText();
  assert.match(message, /cannot show the game/);
  assert.match(message, /WebGL 2/);
  await page.close();
});

test('a damaged content file shows what is wrong with it, not a blank page', async () => {
  // The packed data with scene.json's first byte broken: the page gets it instead of the real one.
  const metadata = await readFile(join(site, 'downrush.data.js'), 'utf8');
  const entry = metadata.match(/"filename":\s*"[^"]*\/content\/scene\.json",\s*"start":\s*(\d+),\s*"end":\s*(\d+)/);
  assert.ok(entry, 'scene.json is in the data file');
  const data = await readFile(join(site, 'downrush.data'));
  data[Number(entry[1])] = 'x'.charCodeAt(0);
  const {page} = await open(session.browser, session.url, {
    before: (p) => p.route('**/downrush.data', (route) => route.fulfill({body: data, contentType: 'application/octet-stream'})),
  });
  await page.waitForSelector('#message:not([hidden])');
  const message = await page.locator('#message').innerText();
  assert.match(message, /content has a problem/);
  assert.match(message, /scene\.json/);
  await page.close();
});
