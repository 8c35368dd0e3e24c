// What the browser tests share: the web build served on a free localhost port, and Debian's
// Chromium, headless, drawing WebGL 2 in software (SwiftShader), driven by playwright-core.
// Each test file starts one server and one browser and closes both when it ends. The page's
// service worker is blocked unless a test file asks for it (start({serviceWorkers: 'allow'})):
// the others test one load of the page, not what a worker kept from the last.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {chromium} from 'playwright-core';

import {serve} from '../../web/serve.mjs';

export const site = resolve(process.env.DOWNRUSH_WEB_BUILD || 'build/web');

// A phone held upright, at twice the density (positions in drawable pixels are doubled).
export const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, hasTouch: true, isMobile: true};

export function findChromium() {
  if (process.env.DOWNRUSH_CHROMIUM) return process.env.DOWNRUSH_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium; or set DOWNRUSH_CHROMIUM)');
}

export async function start({serviceWorkers = 'block', from = site} = {}) {
  if (!existsSync(join(from, 'index.html'))) throw new Error(`no web build in ${from}: run scripts/web`);
  const {server, url} = await serve(from, 0);
  const profile = await mkdtemp(join(tmpdir(), 'downrush-chromium-'));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    ...phone,
    serviceWorkers,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic'],
  });
  return {
    url,
    browser,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
      await rm(profile, {recursive: true, force: true});
    },
  };
}

// Colours of the canvas's pixels, bucketed coarsely: how many make up more than 0.2 % of the
// picture, and the colour near the top middle (the sky).
export async function colours(page) {
  const png = await page.locator('#canvas').screenshot();
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const {data} = context.getImageData(0, 0, image.width, image.height);
    const counts = {};
    for (let i = 0; i < data.length; i += 4) {
      const key = [data[i], data[i + 1], data[i + 2]].map((c) => c >> 5).join(',');
      counts[key] = (counts[key] || 0) + 1;
    }
    const pixels = data.length / 4;
    const at = (image.width * 10 + (image.width >> 1)) * 4;
    return {width: image.width, height: image.height, top: [data[at], data[at + 1], data[at + 2]],
            buckets: Object.values(counts).filter((n) => n / pixels > 0.002).length};
  }, png.toString('base64'));
}

// Waits until the page's log (`log`, the console's lines as they come) has `count` lines that
// `match` (a string or a RegExp).
export async function waitForLine(page, log, match, {count = 1, timeout = 60000} = {}) {
  const test = typeof match === 'string' ? (line) => line === match : (line) => match.test(line);
  const until = Date.now() + timeout;
  while (log.filter(test).length < count) {
    if (Date.now() > until) throw new Error(`no "${match}" in the page's log:\n` + log.slice(-30).join('\n'));
    await page.waitForTimeout(100);
  }
}

// A finger held on the screen for `holdMs` before it lifts, so the game sees it down and up in
// different frames (playwright's tap lifts it at once).
export async function press(page, x, y, holdMs = 150) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
  await page.waitForTimeout(holdMs);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await cdp.detach();
}

// The first touch once the cars are on the grid starts the race; resolves once the game has
// said so. `log`: the page's console lines since it loaded.
export async function startRace(page, log) {
  await waitForLine(page, log, 'Event: ReadyToDrive');
  const started = () => log.includes('Event: StartRace');
  for (let attempt = 0; attempt < 20 && !started(); ++attempt) {
    await page.touchscreen.tap(195, 600);
    await page.waitForTimeout(500);
  }
  assert.ok(started(), 'the race did not start:\n' + log.slice(-30).join('\n'));
}

// Opens the page and waits until the game has drawn `frames` frames (or shown a message).
// Returns the page and what the game logged.
export async function open(context, url, {frames = 5, before} = {}) {
  const page = await context.newPage();
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  if (before) await before(page);
  await page.goto(url);
  await page.waitForFunction((n) => (window.Module && window.Module.downrushFrames >= n) ||
                                    !document.getElementById('message').hidden, frames, {timeout: 60000});
  return {page, log};
}

// Plays a scripted run (?run=…) in a new page until the program exits, the page having been
// given `files` first (window.downrushRunFiles: input scripts, saves). Returns its exit status
// and printed lines; the page too with {keep: true}, else it is closed.
export async function runInPage(session, query, files = {}, {keep = false, timeout = 15 * 60000} = {}) {
  const page = await session.browser.newPage();
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  page.on('pageerror', (error) => log.push('page error: ' + error.message));
  await page.addInitScript((given) => { window.downrushRunFiles = given; }, files);
  const started = Date.now();
  await page.goto(session.url + query);
  await page.waitForFunction(() => window.downrushExitStatus !== undefined, null, {timeout, polling: 250});
  const seconds = (Date.now() - started) / 1000;
  const [status, output] = await page.evaluate(() => [window.downrushExitStatus, window.downrushOutput]);
  if (!keep) await page.close();
  return {page: keep ? page : null, status, output, log, seconds};
}
