// A phone takes the game away mid-race: the page hidden (another app, the screen off) or its
// WebGL context dropped. Meanwhile no game time passes and the sound is suspended; after, the
// same race goes on where it was, drawn again, and the absence is not one long frame.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {colours, open, start, startRace, waitForLine} from './browser.mjs';

let session;
before(async () => { session = await start(); });
after(async () => { await session?.close(); });

// A race under way, with the game's clock kept frame by frame in window.gameTimes.
async function racing() {
  const {page, log} = await open(session.browser, session.url, {frames: 5});
  await startRace(page, log);  // the touch also starts the sound
  await page.evaluate(() => {
    window.gameTimes = [];
    const shown = Module.downrushFrameShown;
    Module.downrushFrameShown = (canvas) => { window.gameTimes.push(Module.downrushGameTime); shown(canvas); };
  });
  const time = await page.evaluate(() => Module.downrushGameTime);
  await page.waitForFunction((t) => Module.downrushGameTime > t + 0.5, time, {timeout: 30000});
  return {page, log};
}

const clock = (page) => page.evaluate(() => [Module.downrushGameTime, Module.downrushFrames, window.gameTimes.length]);

// The first frame after `frame` (an index in window.gameTimes) lasts one ordinary frame.
async function expectShortFirstFrame(page, frame) {
  await page.waitForFunction((n) => window.gameTimes.length > n + 1, frame, {timeout: 30000});
  const [before, first] = await page.evaluate((n) => [window.gameTimes[n - 1], window.gameTimes[n]], frame);
  assert.ok(first - before < 0.05, `the frame after the pause lasted ${(first - before).toFixed(3)} s`);
}

test('a hidden page stops the game clock and the sound, and resumes without a long frame', async () => {
  const {page} = await racing();
  const setHidden = (hidden) => page.evaluate((h) => {
    // Headless pages are never hidden: the page is told so the way a phone would tell it.
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const [time, frames, shown] = await clock(page);
  await page.waitForTimeout(1500);
  assert.deepEqual(await clock(page), [time, frames, shown]);
  assert.equal(await page.evaluate(() => DownrushWeb.audio && DownrushWeb.audio.state), 'suspended');
  await setHidden(false);
  await expectShortFirstFrame(page, shown);
  await page.waitForFunction(() => DownrushWeb.audio.state === 'running');
  await page.close();
});

test('a context lost mid-race pauses it; restored, the same race goes on and is drawn again', async () => {
  const {page, log} = await racing();
  await page.evaluate(() => {
    window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  await waitForLine(page, log, 'Graphics: the WebGL context was lost; the game waits for it to come back');
  const [time, frames, shown] = await clock(page);
  await page.waitForTimeout(1000);
  assert.deepEqual(await clock(page), [time, frames, shown]);
  await page.evaluate(() => window.loseContext.restoreContext());
  await waitForLine(page, log, /^Renderer: the graphics context came back; programs made again/);
  await expectShortFirstFrame(page, shown);
  await page.waitForFunction((t) => Module.downrushGameTime > t + 1, time, {timeout: 30000});
  // The same race: no new level, no second start.
  assert.equal(log.filter((line) => line === 'Event: StartLevel').length, 1);
  assert.equal(log.filter((line) => line === 'Event: StartRace').length, 1);
  // Drawn again: sky at the top, and the road, cars and labels in many colours.
  const drawn = await colours(page);
  const [r, g, b] = drawn.top;
  assert.ok(b > 200 && b > r + 30 && g > r, `sky colour ${drawn.top}`);
  assert.ok(drawn.buckets >= 8, `only ${drawn.buckets} colours drawn`);
  assert.equal(log.filter((line) => /GL_INVALID|WebGL: /.test(line)).length, 0, log.filter((line) => /WebGL/.test(line)).join('\n'));
  await page.close();
});
