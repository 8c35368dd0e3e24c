// The page's scripted runs (?run=…): the test drive steered by a scripted drag ends in the
// browser on the very line it ends on natively, and an address asking for anything but the
// game's own runs and flags starts nothing.
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {mkdtemp, readFile, rm} from 'node:fs/promises';
import {existsSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {promisify} from 'node:util';
import {after, before, test} from 'node:test';

import {open, runInPage, start} from './browser.mjs';

const native = resolve(process.env.DOWNRUSH_NATIVE || 'build/debug/downrush');
const script = resolve('tests/fixtures/drive/course1.input');

let session;
before(async () => { session = await start(); });
after(async () => { await session?.close(); });

async function nativeDrive(args) {
  const saves = await mkdtemp(join(tmpdir(), 'downrush-drive-'));
  try {
    const {stdout} = await promisify(execFile)(native, ['--headless', ...args, '--quiet', '--data-dir', saves],
                                               {maxBuffer: 1 << 24});
    return stdout.split('\n');
  } finally {
    await rm(saves, {recursive: true, force: true});
  }
}

test('the scripted drag down course 1 ends on the desktop build\'s line, drawn or not', async () => {
  assert.ok(existsSync(native), `no desktop build at ${native}: run scripts/test, or set DOWNRUSH_NATIVE`);
  const files = {'input/course1.input': await readFile(script, 'utf8')};
  const drive = (lines) => lines.filter((line) => line.startsWith('downrush: drive:'));
  const [expected, drawn, undrawn] = await Promise.all([
    nativeDrive(['--drive', '--course', '1', '--frames', '2400', '--input', script]),
    runInPage(session, '?run=drive&course=1&frames=2400&input=course1', files),
    runInPage(session, '?run=drive&course=1&frames=2400&input=course1&draw=0', files),
  ]);
  assert.equal(drive(expected).length, 1, expected.join('\n'));
  assert.match(drive(expected)[0], /finish reached/);
  for (const run of [drawn, undrawn]) {
    assert.equal(run.status, 0, run.output.join('\n'));
    assert.deepEqual(drive(run.output), drive(expected));
  }
});

test('an address asking for another run, flag, path or value starts nothing and says why', async () => {
  const cases = [
    ['?run=shell', /run=shell: the runs are drive, autopilot, replay and level-fingerprints\./],
    ['?run=drive&data-dir=/saves', /data-dir=\/saves: run=drive takes course, frames/],
    ['?run=drive&input=../saves/default', /input=\.\.\/saves\/default: a run's file is named/],
    ['?run=drive&course=1%20--check-content', /course=1 --check-content: not a whole number/],
    ['?run=autopilot&levels=-3', /levels=-3: not a whole number/],
    ['?run=autopilot&input=course1', /input=course1: run=autopilot takes levels, frames/],
  ];
  for (const [query, message] of cases) {
    const {page} = await open(session.browser, session.url + query);
    await page.waitForSelector('#message:not([hidden])');
    assert.match(await page.locator('#message').innerText(), message, query);
    assert.equal(await page.evaluate(() => window.Module === undefined), true, query);
    await page.close();
  }
});

test('a script the page was not given is a clear error of the game, naming it', async () => {
  const run = await runInPage(session, '?run=drive&input=nowhere', {}, {keep: true});
  assert.equal(run.status, 2);
  const {page} = run;
  assert.match(await page.locator('#message').innerText(), /nowhere\.input/);
  await page.close();
});
