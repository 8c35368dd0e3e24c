// A race recorded by the desktop build plays again in the page to the line it ended with,
// a replay of another course is refused there too, and the page builds the locked levels'
// courses to the fingerprints in the content's levels.lock.
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {existsSync} from 'node:fs';
import {mkdtemp, readFile, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {promisify} from 'node:util';
import {after, before, test} from 'node:test';

import {runInPage, start} from './browser.mjs';

const native = resolve(process.env.DOWNRUSH_NATIVE || 'build/debug/downrush');

let session;
before(async () => { session = await start(); });
after(async () => { await session?.close(); });

// The autopilot's first two races natively; the second is kept as last.replay.
async function recordNatively() {
  const saves = await mkdtemp(join(tmpdir(), 'downrush-replay-'));
  try {
    const {stdout} = await promisify(execFile)(native, ['--headless', '--autopilot', '--levels', '2', '--frame-time',
      '0.02', '--quiet', '--data-dir', saves], {maxBuffer: 1 << 24});
    const races = stdout.split('\n').filter((line) => line.startsWith('downrush: race '));
    return {line: races[races.length - 1], replay: await readFile(join(saves, 'last.replay'), 'utf8')};
  } finally {
    await rm(saves, {recursive: true, force: true});
  }
}

test('a race recorded natively plays again in the page to its end line; another course\'s is refused', async () => {
  assert.ok(existsSync(native), `no desktop build at ${native}: run scripts/test, or set DOWNRUSH_NATIVE`);
  const {line, replay} = await recordNatively();
  assert.match(line, /^downrush: race 2: level \d+, place \d+/);
  const otherCourse = replay.replace(/\ncourse [0-9a-f]{16}\n/, '\ncourse 0123456789abcdef\n');
  const [played, refused] = await Promise.all([
    runInPage(session, '?run=replay&file=race&draw=0&quiet', {'input/race.replay': replay}),
    runInPage(session, '?run=replay&file=race&draw=0&quiet', {'input/race.replay': otherCourse}),
  ]);
  assert.equal(played.status, 0, played.log.slice(-20).join('\n'));
  assert.deepEqual(played.output.filter((l) => l.startsWith('downrush: race ')), [line]);
  assert.equal(refused.status, 1);
  assert.ok(refused.log.some((l) => /course is not the one this replay was raced on/.test(l)), refused.log.slice(-10).join('\n'));
  assert.deepEqual(refused.output.filter((l) => l.startsWith('downrush: race ')), []);
});

test('the page builds levels 1-1000 to the course fingerprints in levels.lock', async () => {
  const locked = (await readFile(resolve('content/levels.lock'), 'utf8')).split('\n').filter((l) => /^\d+ /.test(l));
  assert.equal(locked.length, 1000);
  const run = await runInPage(session, '?run=level-fingerprints&quiet');
  assert.equal(run.status, 0, run.log.slice(-20).join('\n'));
  assert.deepEqual(run.output.filter((l) => /^\d+ /.test(l)), locked);
});
