// Saves in the browser: the data folder lives on IndexedDB, written back at the end of a frame
// that changed it, and read in full before the game starts; without IndexedDB the game plays
// on with saves in memory and says so once.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {open, start} from './browser.mjs';

let session;
before(async () => { session = await start(); });
after(async () => { await session?.close(); });

const settings = '/saves/Settings';

test('a stored value is still there after the page is reloaded', async () => {
  const {page, log} = await open(session.browser, session.url);
  assert.ok(log.includes('Saves: IndexedDB'), log.join('\n'));
  assert.ok(log.includes('Haptic.SetEnabled: True'), log.join('\n'));
  // The player turns vibration off: the Settings bucket as the game writes it, in the game's
  // folder, during a frame; the end of the frame sends it to IndexedDB.
  await page.evaluate((path) => {
    const stored = JSON.parse(Module.FS.readFile(path, {encoding: 'utf8'}));
    stored.HapticEnabled = 'false';
    Module.FS.writeFile(path, JSON.stringify(stored));
  }, settings);
  await page.waitForFunction(() => !DownrushWeb.saves.dirty && !DownrushWeb.saves.syncing);
  const reloaded = [];
  page.on('console', (message) => reloaded.push(message.text()));
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.downrushFrames > 2);
  assert.ok(reloaded.includes('Haptic.SetEnabled: False'), reloaded.join('\n'));
  const stored = await page.evaluate((path) => JSON.parse(Module.FS.readFile(path, {encoding: 'utf8'})), settings);
  assert.equal(stored.HapticEnabled, 'false');
  await page.close();
});

test('with IndexedDB refused the game plays on, saves in memory, and says so once', async () => {
  const {page, log} = await open(session.browser, session.url, {
    frames: 10,
    before: (p) => p.addInitScript(() => {
      indexedDB.open = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
    }),
  });
  assert.equal(await page.locator('#message').isHidden(), true, log.join('\n'));
  const notice = page.locator('#notice');
  assert.equal(await notice.isVisible(), true);
  assert.match(await notice.innerText(), /Saves are kept only while this page is open.*denied permission/s);
  assert.ok(log.some((line) => line.startsWith('Saves: memory only')), log.join('\n'));
  // It keeps drawing and keeps its saves in memory.
  const frames = await page.evaluate(() => Module.downrushFrames);
  await page.waitForFunction((n) => Module.downrushFrames > n + 10, frames);
  assert.match(await page.evaluate((path) => Module.FS.readFile(path, {encoding: 'utf8'}), settings), /SfxEnabled/);
  await page.close();
});

test('a full disk refuses the write-back: the game goes on, says so once, and keeps the save', async () => {
  const {page, log} = await open(session.browser, session.url);
  await page.evaluate(() => {
    IDBObjectStore.prototype.put = function() { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    const show = Module.showNotice;
    window.notices = 0;
    Module.showNotice = (text) => { window.notices += 1; show(text); };
  });
  for (const value of ['false', 'true']) {
    await page.evaluate(([path, v]) => Module.FS.writeFile(path, JSON.stringify({HapticEnabled: v})), [settings, value]);
    await page.waitForFunction(() => DownrushWeb.saves.refused);
  }
  assert.match(await page.locator('#notice').innerText(), /refused to store the game's saves.*quota/s);
  assert.equal(await page.evaluate(() => window.notices), 1);
  assert.equal(log.filter((line) => line.startsWith('Saves: could not be stored')).length >= 1, true, log.join('\n'));
  const frames = await page.evaluate(() => Module.downrushFrames);
  await page.waitForFunction((n) => Module.downrushFrames > n + 10, frames);
  assert.match(await page.evaluate((path) => Module.FS.readFile(path, {encoding: 'utf8'}), settings), /"true"/);
  await page.close();
});
