// Twenty autopilot races in the browser give the desktop build's places, times, outcomes and
// coins, race for race. The desktop's runs are those the AutopilotRace tests played (four runs
// of five, from level 1, 6, 11 and 16; they leave each run in autopilot-races/ beside the
// program), so the slow debug build does not play them twice; a record older than the program
// is played again here.
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {existsSync} from 'node:fs';
import {mkdtemp, readdir, readFile, rm, stat, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {promisify} from 'node:util';
import {after, before, test} from 'node:test';

import {runInPage, start} from './browser.mjs';

const native = resolve(process.env.DOWNRUSH_NATIVE || 'build/debug/downrush');
const records = join(dirname(native), 'autopilot-races');

let session;
before(async () => { session = await start(); });
after(async () => { await session?.close(); });

// "levels: 5", "frame-time: 0.02", "exit: 0", "save default: {…}", then what the run printed.
function parseRecord(text) {
  const record = {saves: {}, output: []};
  for (const line of text.split('\n')) {
    let m;
    if (line.startsWith('#') || line === '') continue;
    if ((m = line.match(/^(levels|frame-time|exit): (\S+)$/))) record[m[1]] = m[2];
    else if ((m = line.match(/^save ([A-Za-z0-9_-]+): (.*)$/))) record.saves[m[1]] = m[2];
    else record.output.push(line);
  }
  return record;
}

// A record the program has outlived is played again, natively, from its saves.
async function replayNatively(record) {
  const saves = await mkdtemp(join(tmpdir(), 'downrush-races-'));
  try {
    for (const [name, text] of Object.entries(record.saves)) await writeFile(join(saves, name), text);
    const {stdout} = await promisify(execFile)(native, ['--headless', '--autopilot', '--levels', record.levels,
      '--frame-time', record['frame-time'], '--quiet', '--data-dir', saves], {maxBuffer: 1 << 24});
    return {...record, exit: '0', output: stdout.split('\n')};
  } finally {
    await rm(saves, {recursive: true, force: true});
  }
}

// The lines both builds must print alike: each race, the summary, and the frames and game time.
const results = (lines) => lines.filter((line) => /^downrush: (race \d+: |\d+ races: |\d+ frames, )/.test(line));

test('twenty autopilot races give the desktop build\'s places, times and coins', async () => {
  assert.ok(existsSync(native), `no desktop build at ${native}: run scripts/test, or set DOWNRUSH_NATIVE`);
  assert.ok(existsSync(records), `no race records in ${records}: run the AutopilotRace tests (scripts/test does)`);
  const built = (await stat(native)).mtimeMs;
  const names = (await readdir(records)).filter((name) => /^from-level-\d+\.txt$/.test(name)).sort();
  assert.ok(names.length > 0, `no race records in ${records}`);
  const runs = await Promise.all(names.map(async (name) => {
    const file = join(records, name);
    let record = parseRecord(await readFile(file, 'utf8'));
    if ((await stat(file)).mtimeMs < built) record = await replayNatively(record);
    const files = Object.fromEntries(Object.entries(record.saves).map(([save, text]) => ['saves/' + save, text]));
    const page = await runInPage(session, `?run=autopilot&levels=${record.levels}&frame-time=${record['frame-time']}&draw=0&quiet`,
                                 files);
    return {name, record, page};
  }));
  for (const {name, record, page} of runs) {
    assert.equal(record.exit, '0', `${name}: the desktop run failed:\n${record.output.join('\n')}`);
    assert.equal(page.status, 0, `${name}:\n${page.output.join('\n')}`);
    const expected = results(record.output);
    assert.equal(expected.filter((line) => / race \d+: /.test(line)).length, Number(record.levels), name);
    assert.deepEqual(results(page.output), expected, name);
    console.log(`${name}: ${record.levels} races in ${page.seconds.toFixed(1)} s in the browser`);
  }
});
