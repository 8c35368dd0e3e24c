#!/usr/bin/env node
// Pictures of the game's screens in headless Chromium, as a phone shows them: the title, a
// race under a held finger, the garage, the settings, a fall's card, and the cards of a won
// and of lost races (autopilot runs from level 1, 22 and 47, at the page's run size). Held
// sideways, a phone gets the game's turn-your-phone notice over whatever is open: each of
// the first pictures is also taken turned.
//   node tools/screen_pictures_web.mjs OUTDIR [WxH ...]      (default 390x844; a web build in build/web)
// PICTURES=win,lose-finish takes only those (title and garage, race and lose-fall go in pairs).
import {mkdir} from 'node:fs/promises';
import {join} from 'node:path';

import {open, start, waitForLine} from '../tests/web/browser.mjs';

const [out = 'pictures', ...sizes] = process.argv.slice(2);
const viewports = (sizes.length ? sizes : ['390x844']).map((size) => {
  const [width, height] = size.split('x').map(Number);
  return {width, height};
});
await mkdir(out, {recursive: true});
const want = (name) => !process.env.PICTURES || process.env.PICTURES.split(',').includes(name);

const session = await start();
// One DevTools session a page: a touch begun in one must end in the same.
const sessions = new WeakMap();
const finger = async (page, type, x, y) => {
  if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
  await sessions.get(page).send('Input.dispatchTouchEvent', {type, touchPoints: type === 'touchEnd' ? [] : [{x, y}]});
};
const tap = async (page, x, y) => {
  await finger(page, 'touchStart', x, y);
  await page.waitForTimeout(120);
  await finger(page, 'touchEnd');
};
// Where a button of the 1080 × 1920 design lands, `fromLeft`/`fromRight` and `fromTop`
// reference pixels in from the screen's corner, in CSS pixels (the game's own scale).
const at = (viewport, x, fromTop) => {
  const scale = Math.min(viewport.width / 1080, viewport.height / 1920, 430 / 1080);
  return [x >= 0 ? x * scale : viewport.width + x * scale, fromTop * scale];
};

async function picture(page, viewport, name, {turned = true} = {}) {
  const file = join(out, `${name}-${viewport.width}x${viewport.height}.png`);
  await page.screenshot({path: file});
  console.log(file);
  if (!turned) return;
  // The same moment held sideways, then upright again.
  await page.setViewportSize({width: viewport.height, height: viewport.width});
  await page.waitForTimeout(900);
  await page.screenshot({path: join(out, `${name}-${viewport.height}x${viewport.width}.png`)});
  await page.setViewportSize(viewport);
  await page.waitForTimeout(600);
}

async function fresh(viewport) {
  const {page, log} = await open(session.browser, session.url, {frames: 30});
  await page.setViewportSize(viewport);
  await waitForLine(page, log, 'Event: ReadyToDrive');
  await page.waitForTimeout(800);
  return {page, log};
}

for (const viewport of viewports) {
  let page, log;
  if (want('title') || want('garage')) {
  ({page, log} = await fresh(viewport));
  await picture(page, viewport, 'title');
  await tap(page, ...at(viewport, -116, 494));  // the garage's button
  await page.waitForTimeout(1200);
  await picture(page, viewport, 'garage');
  await page.close();
  }
  if (want('settings')) {

  ({page, log} = await fresh(viewport));
  await tap(page, ...at(viewport, 114, 494));  // the gear
  await page.waitForTimeout(1000);
  await picture(page, viewport, 'settings');
  await page.close();
  }
  if (want('race') || want('lose-fall')) {

  // A finger held a little off the middle, then dragged hard to the side: off the road. (Not
  // turned while the finger is down: the notice would take it.)
  ({page, log} = await fresh(viewport));
  const [x, y] = [viewport.width / 2, viewport.height * 0.7];
  await finger(page, 'touchStart', x, y);
  for (let k = 0; k < 6; ++k) {
    await page.waitForTimeout(250);
    await finger(page, 'touchMove', x + (k % 2 ? 12 : -12), y);
  }
  await picture(page, viewport, 'race', {turned: false});
  await finger(page, 'touchMove', viewport.width * 0.02, y);
  await waitForLine(page, log, 'Event: GameOver', {timeout: 60000});
  await finger(page, 'touchEnd');
  await page.waitForTimeout(1500);
  await picture(page, viewport, 'lose-fall');
  await page.close();
  }

  // The autopilot's runs: a won race from level 1, lost ones from level 22 (2nd) and 47 (3rd). Two
  // races, so the first one's card stays up while the autopilot reads it.
  const saves = (level) => ({
    'saves/bucketsList': '["default"]',
    'saves/default': JSON.stringify({Car01: '1', SelectedCar: '"Car01"', CurrentLevelNumber: String(level), Coins: '10', Multiplier: '0'}),
  });
  for (const [name, level, event] of [['win', 1, 'Event: LevelWon'], ['lose-second', 22, 'Event: GameOver'], ['lose-finish', 47, 'Event: GameOver']]) {
    if (!want(name)) continue;
    const run = await session.browser.newPage();
    await run.setViewportSize(viewport);
    const runLog = [];
    run.on('console', (message) => runLog.push(message.text()));
    await run.addInitScript((given) => { window.downrushRunFiles = given; }, saves(level));
    await run.goto(session.url + '?run=autopilot&levels=2&pace=real');
    await waitForLine(run, runLog, event, {timeout: 180000});
    // The card comes in, then the autopilot reads it for 0.8 s and taps it away: a picture
    // while it stands, and a later one.
    for (const [wait, suffix] of [[650, ''], [250, '-later']]) {
      await run.waitForTimeout(wait);
      const file = join(out, `${name}${suffix}-${viewport.width}x${viewport.height}.png`);
      await run.screenshot({path: file});
      console.log(file);
    }
    await run.close();
  }
}
await session.close();
