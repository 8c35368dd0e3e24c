// What the browser tests share: the web build served on a free localhost port, and Debian's
// Chromium, headless, drawing WebGL 2 in software (SwiftShader), driven by playwright-core.
// Each test file starts one server and one browser and closes both when it ends.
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

function findChromium() {
  if (process.env.DOWNRUSH_CHROMIUM) return process.env.DOWNRUSH_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium; or set DOWNRUSH_CHROMIUM)');
}

export async function start() {
  if (!existsSync(join(site, 'index.html'))) throw new Error(`no web build in ${site}: run scripts/web`);
  const {server, url} = await serve(site, 0);
  const profile = await mkdtemp(join(tmpdir(), 'downrush-chromium-'));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    ...phone,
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
