// The page itself: it loads and draws the title scene, says so clearly when the browser has
// no WebGL 2, and shows what is wrong when the content is damaged.
import assert from 'node:assert/strict';
import {readFile} from 'node:fs/promises';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {colours, open, site, start} from './browser.mjs';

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
