// The whole game in the browser against the desktop build, on the same autopilot races:
//   node tests/web/bench.mjs NATIVE [LEVELS] [ROUNDS]
// plays LEVELS races (5) undrawn, in headless Chromium (?run=autopilot&draw=0) and natively
// (NATIVE --headless --autopilot), one after the other ROUNDS times (3) — the machine is
// shared — and prints the medians in scripts/bench's form, "name: value unit". The browser's
// time runs from its first frame to the run's end (the page's loading and compiling apart);
// the desktop's is its whole run, content loading included (a tenth of a second).
import {execFile} from 'node:child_process';
import {mkdtemp, rm} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {promisify} from 'node:util';

import {start} from './browser.mjs';

const [nativeArgument, levelsArgument = '5', roundsArgument = '3'] = process.argv.slice(2);
if (!nativeArgument) {
  console.error('usage: node tests/web/bench.mjs NATIVE [LEVELS] [ROUNDS]');
  process.exit(2);
}
const native = resolve(nativeArgument);
const levels = Number(levelsArgument), rounds = Number(roundsArgument);

async function nativeSeconds() {
  const saves = await mkdtemp(join(tmpdir(), 'downrush-bench-'));
  try {
    const started = process.hrtime.bigint();
    await promisify(execFile)(native, ['--headless', '--autopilot', '--levels', String(levels), '--quiet',
      '--data-dir', saves], {maxBuffer: 1 << 24});
    return Number(process.hrtime.bigint() - started) / 1e9;
  } finally {
    await rm(saves, {recursive: true, force: true});
  }
}

async function browserSeconds(session) {
  const page = await session.browser.newPage();
  try {
    await page.goto(`${session.url}?run=autopilot&levels=${levels}&draw=0&quiet`);
    await page.waitForFunction(() => window.downrushFirstFrame !== undefined || window.downrushExitStatus !== undefined,
                               null, {timeout: 120000, polling: 20});
    await page.waitForFunction(() => window.downrushExitStatus !== undefined, null, {timeout: 30 * 60000, polling: 20});
    const [status, first, end] = await page.evaluate(() => [window.downrushExitStatus, window.downrushFirstFrame,
                                                            performance.now()]);
    if (status !== 0) throw new Error(`the browser's run ended with ${status}`);
    return (end - first) / 1000;
  } finally {
    await page.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const session = await start();
try {
  const desktop = [], browser = [];
  for (let round = 0; round < rounds; ++round) {
    desktop.push(await nativeSeconds());
    browser.push(await browserSeconds(session));
  }
  const n = median(desktop), b = median(browser);
  console.log(`browser_races/levels: ${levels} races`);
  console.log(`browser_races/native: ${n.toFixed(2)} s`);
  console.log(`browser_races/browser: ${b.toFixed(2)} s`);
  console.log(`browser_races/browser_vs_native: ${(b / n).toFixed(2)} x`);
  console.log(`browser_races/ratio_range: ${Math.min(...browser.map((t, i) => t / desktop[i])).toFixed(2)}` +
              `..${Math.max(...browser.map((t, i) => t / desktop[i])).toFixed(2)} x`);
} finally {
  await session.close();
}
