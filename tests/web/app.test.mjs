// The game as an app a phone installs: a valid manifest whose icons load, nothing on the page
// answered 404, offline play after one visit, and a new build that takes over only between
// races, keeping the saves. The site is a copy of the build, so the last test can serve a new
// one in its place.
import assert from 'node:assert/strict';
import {cp, mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {open, press, site, start, startRace, waitForLine} from './browser.mjs';

let copy;
let session;
before(async () => {
  copy = await mkdtemp(join(tmpdir(), 'downrush-site-'));
  await cp(site, copy, {recursive: true});
  session = await start({serviceWorkers: 'allow', from: copy});
});
after(async () => {
  await session?.close();
  if (copy) await rm(copy, {recursive: true, force: true});
});

// Opens the page and waits until the service worker holds this build.
async function openInstalled(options = {}) {
  const opened = await open(session.browser, session.url, options);
  await opened.page.evaluate(() => navigator.serviceWorker.ready);
  return opened;
}

test('the manifest is valid, its icons load, the app is installable and nothing is answered 404', async () => {
  const failed = [];
  const {page, log} = await openInstalled({
    frames: 10, before: (p) => p.on('response', (r) => { if (r.status() >= 400) failed.push(r.status() + ' ' + r.url()); }),
  });
  assert.equal(await page.locator('#message').isHidden(), true, log.join('\n'));
  const cdp = await page.context().newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  assert.match(manifest.url, /manifest\.webmanifest$/);
  const data = JSON.parse(manifest.data);
  assert.equal(data.name, 'Downrush');
  assert.equal(data.orientation, 'portrait');
  assert.equal(data.theme_color, '#1d2433');
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  // Each icon is a picture of the size it says, and the phones' sizes are there.
  const icons = await page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
    const image = new Image();
    image.src = new URL(icon.src, location.href).href;
    await image.decode();
    return {sizes: icon.sizes, purpose: icon.purpose, drawn: image.naturalWidth + 'x' + image.naturalHeight};
  })), data.icons);
  for (const icon of icons) assert.equal(icon.drawn, icon.sizes);
  assert.deepEqual(icons.map((icon) => icon.sizes + ' ' + icon.purpose).sort(),
                   ['192x192 any', '512x512 any', '512x512 maskable']);
  assert.deepEqual(failed, []);
  await page.close();
});

test('after one visit the page plays offline: reloaded without a network, a race starts and runs', async () => {
  const {page} = await openInstalled();
  const context = page.context();
  await context.setOffline(true);
  try {
    const log = [];
    page.on('console', (message) => log.push(message.text()));
    await page.reload();
    await page.waitForFunction(() => window.Module && Module.downrushFrames > 5, null, {timeout: 60000});
    assert.equal(await page.locator('#message').isHidden(), true, log.join('\n'));
    await startRace(page, log);
    const time = await page.evaluate(() => Module.downrushGameTime);
    await page.waitForFunction((t) => Module.downrushGameTime > t + 1, time, {timeout: 30000});
  } finally {
    await context.setOffline(false);
  }
  await page.close();
});

// What the player has: level 4 and 250 coins, as the game stores them.
async function seedSaves(page) {
  await page.evaluate(() => {
    const stored = JSON.parse(Module.FS.readFile('/saves/default', {encoding: 'utf8'}));
    stored.CurrentLevelNumber = '4';
    stored.Coins = '250';
    Module.FS.writeFile('/saves/default', JSON.stringify(stored));
  });
  await page.waitForFunction(() => !DownrushWeb.saves.dirty && !DownrushWeb.saves.syncing);
}

const saved = (page) => page.evaluate(() => {
  const stored = JSON.parse(Module.FS.readFile('/saves/default', {encoding: 'utf8'}));
  return [stored.CurrentLevelNumber, stored.Coins];
});

test('a new build takes over only between races, when the player taps, and keeps level and coins', async () => {
  const {page} = await openInstalled();
  await seedSaves(page);
  const log = [];
  page.on('console', (message) => log.push(message.text()));
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.downrushFrames > 5, null, {timeout: 60000});
  await startRace(page, log);
  assert.ok(log.some((line) => line.startsWith('Analytics: progression Start Level004')), log.join('\n'));

  // The next build is served: another page, so another worker.
  const index = (await readFile(join(copy, 'index.html'), 'utf8')).replace('<head>', '<head>\n<meta name="downrush-build" content="next">');
  const worker = (await readFile(join(copy, 'sw.js'), 'utf8')).replace(/var version = '[0-9a-f]+'/, "var version = 'next'");
  for (const name of ['index.html', 'sw.js']) {
    await rm(join(copy, name + '.gz'), {force: true});
    await rm(join(copy, name + '.br'), {force: true});
  }
  await writeFile(join(copy, 'index.html'), index);
  await writeFile(join(copy, 'sw.js'), worker);
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting, null,
                             {timeout: 60000, polling: 200});
  // Mid-race: nothing is offered.
  await page.waitForTimeout(1000);
  assert.equal(await page.locator('#update').isHidden(), true);

  // Back on the grid (the tuning panel's "Restart level", F2): between races, it is offered.
  await page.keyboard.press('F2');
  const frames = await page.evaluate(() => Module.downrushFrames);
  await page.waitForFunction((n) => Module.downrushFrames > n + 3, frames);
  await press(page, 120, 772);  // the button's middle on this phone
  await waitForLine(page, log, 'Event: StartLevel', {count: 2, timeout: 30000});
  const offer = page.locator('#update');
  await offer.waitFor({state: 'visible', timeout: 10000});
  assert.match(await offer.innerText(), /New version — tap to reload/);

  const reloaded = page.waitForEvent('load', {timeout: 60000});
  await offer.tap();
  await reloaded;
  await page.waitForFunction(() => window.Module && Module.downrushFrames > 5, null, {timeout: 60000});
  assert.equal(await page.locator('meta[name="downrush-build"]').getAttribute('content'), 'next');
  assert.deepEqual(await saved(page), ['4', '250']);
  assert.equal(await page.locator('#update').isHidden(), true);
  await page.close();
});
