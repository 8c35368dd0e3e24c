// The browser computes the same physics and random draws as the desktop build, to the bit: the
// fixed physics scene's fingerprint line is the same in both.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync} from 'node:fs';
import {resolve} from 'node:path';
import {after, before, test} from 'node:test';

import {open, start} from './browser.mjs';

const native = resolve(process.env.DOWNRUSH_NATIVE || 'build/debug/downrush');

let session;
before(async () => { session = await start(); });
after(async () => { await session?.close(); });

test('the physics fingerprint in the browser is the desktop build\'s', async () => {
  assert.ok(existsSync(native), `no desktop build at ${native}: run scripts/test, or set DOWNRUSH_NATIVE`);
  const expected = execFileSync(native, ['--physics-fingerprint'], {encoding: 'utf8'}).trim();
  assert.match(expected, /^physics fingerprint: 500 steps, \d+ bodies, [0-9a-f]{16}/);
  const {page} = await open(session.browser, session.url + '?physics-fingerprint', {frames: 1 << 30});
  await page.waitForFunction(() => window.downrushExitStatus !== undefined, null, {timeout: 60000});
  const printed = await page.evaluate(() => window.downrushOutput.filter((line) => line.startsWith('physics fingerprint')));
  assert.deepEqual(printed, [expected]);
  await page.close();
});
