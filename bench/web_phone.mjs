// The web game on a phone's budget, in Debian's Chromium (scripts/web --bench):
//   - a 12-car race (the autopilot's first race at the game's own pace, drawn) with the CPU
//     slowed 4× (DevTools' Emulation.setCPUThrottlingRate, about a mid-range phone): the time
//     of each frame inside the game's frame function, and the part of it spent in WebGL calls,
//     median and 95th percentile. The WebGL calls are timed in a second run of the same race,
//     the two runs interleaved, so the timing of each call does not weigh on the first's figures;
//   - with the network slowed to a 4G phone's (9 Mbit/s down, 1.5 up, 170 ms round trip): the
//     time from navigation to the first drawn frame, from a cold start and from what the
//     service worker keeps, each the median of a few loads (and once more with the CPU 4× slower).
// WebGL is SwiftShader's (software, in the GPU process, which the throttling leaves alone), so
// the figures are the game's side of the work, as on a phone; the pages are cross-origin
// isolated for a finer clock. Prints one "name: value unit" line per figure.
//   node bench/web_phone.mjs SITE [RUNS]
import {chromium} from 'playwright-core';

import {serve} from '../web/serve.mjs';
import {findChromium} from '../tests/web/browser.mjs';

const [site = 'build/web', runs = '2'] = process.argv.slice(2);
const Phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
const Network = {offline: false, latency: 170, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8};
const Race = '?run=autopilot&levels=1&pace=real&quiet';

const {server, url} = await serve(site, 0, {isolated: true});
const browser = await chromium.launch({
  executablePath: findChromium(), headless: true,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--disable-background-networking'],
});

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

function line(name, value, unit) {
  console.log(`${name}: ${Number.isFinite(value) ? value.toFixed(unit === 'ms' ? 2 : 0) : value} ${unit}`);
}

// One race with the CPU 4× slower; frames as [game ms, WebGL ms, shown]. `gl`: time the calls.
async function race(gl) {
  const context = await browser.newContext({...Phone, serviceWorkers: 'block'});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  await page.addInitScript((timeGl) => {
    window.downrushFrames = [];
    let inGl = 0;
    if (timeGl) {
      const proto = WebGL2RenderingContext.prototype;
      for (const name of Object.getOwnPropertyNames(proto)) {
        const descriptor = Object.getOwnPropertyDescriptor(proto, name);
        if (!descriptor || typeof descriptor.value !== 'function' || name === 'constructor') continue;
        const call = descriptor.value;
        proto[name] = function() {
          const start = performance.now();
          try { return call.apply(this, arguments); } finally { inGl += performance.now() - start; }
        };
      }
    }
    let glAtStart = 0;
    window.downrushFrameTimer = (start, end, shown) => {
      window.downrushFrames.push([end - start, inGl - glAtStart, shown]);
      glAtStart = inGl;
    };
    // The time in WebGL between frames (the page's own calls) is no frame's.
    const frame = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => frame((t) => { glAtStart = inGl; callback(t); });
  }, gl);
  await page.goto(url + Race);
  await page.waitForFunction(() => window.downrushExitStatus !== undefined, null, {timeout: 20 * 60000, polling: 1000});
  const result = await page.evaluate(() => ({status: window.downrushExitStatus, frames: window.downrushFrames,
                                               isolated: window.crossOriginIsolated}));
  await context.close();
  if (result.status !== 0) throw new Error('the race ended with status ' + result.status);
  if (!result.isolated) console.error('web_phone: the page was not cross-origin isolated: the clock is coarse');
  return result.frames;
}

// Navigation to the first drawn frame, in ms: a cold load in a fresh profile, then `cached`
// loads served by the service worker, each in a new tab (the app opened again).
// `cpu`: the CPU slowdown.
async function loads(cached, cpu) {
  const context = await browser.newContext({...Phone, serviceWorkers: 'allow'});
  const firstFrame = async () => {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', Network);
    if (cpu > 1) await cdp.send('Emulation.setCPUThrottlingRate', {rate: cpu});
    await page.goto(url);
    await page.waitForFunction(() => window.downrushFirstFrame !== undefined, null, {timeout: 120000, polling: 50});
    return {page, ms: await page.evaluate(() => window.downrushFirstFrame)};
  };
  const first = await firstFrame();
  await first.page.evaluate(() => navigator.serviceWorker.ready);
  await first.page.waitForFunction(async () => (await caches.keys()).length > 0, null, {polling: 200});
  await first.page.close();
  const warm = [];
  for (let i = 0; i < cached; ++i) {
    const load = await firstFrame();
    if (!(await load.page.evaluate(() => !!navigator.serviceWorker.controller))) throw new Error('the load was not the worker\'s');
    warm.push(load.ms);
    await load.page.close();
  }
  await context.close();
  return {cold: first.ms, warm};
}

const plain = [], timed = [];
for (let i = 0; i < Number(runs); ++i) {
  plain.push(...await race(false));
  timed.push(...await race(true));
}
const shown = (frames) => frames.filter((f) => f[2]);
const frameMs = shown(plain).map((f) => f[0]);
const glMs = shown(timed).map((f) => f[1]);
const withoutGl = shown(timed).map((f) => f[0] - f[1]);
line('web_phone/frames_timed', frameMs.length, 'frames');
line('web_phone/frames_not_shown', plain.length - frameMs.length, 'frames');
line('web_phone/frame_cpu4x/median', percentile(frameMs, 0.5), 'ms');
line('web_phone/frame_cpu4x/p95', percentile(frameMs, 0.95), 'ms');
line('web_phone/webgl_calls_cpu4x/median', percentile(glMs, 0.5), 'ms');
line('web_phone/webgl_calls_cpu4x/p95', percentile(glMs, 0.95), 'ms');
line('web_phone/frame_without_webgl_cpu4x/median', percentile(withoutGl, 0.5), 'ms');
line('web_phone/frame_without_webgl_cpu4x/p95', percentile(withoutGl, 0.95), 'ms');
// Frames the page did not show (more than one owed in an animation frame): the game without drawing.
const undrawn = plain.filter((f) => !f[2]).map((f) => f[0]);
line('web_phone/frame_not_drawn_cpu4x/median', percentile(undrawn, 0.5), 'ms');
line('web_phone/frame_not_drawn_cpu4x/p95', percentile(undrawn, 0.95), 'ms');

const colds = [], warms = [];
for (let i = 0; i < 3; ++i) {
  const {cold, warm} = await loads(2, 1);
  colds.push(cold);
  warms.push(...warm);
}
line('web_phone/first_frame_4g/cold', percentile(colds, 0.5), 'ms');
line('web_phone/first_frame_4g/service_worker', percentile(warms, 0.5), 'ms');
const slow = await loads(1, 4);
line('web_phone/first_frame_4g_cpu4x/cold', slow.cold, 'ms');
line('web_phone/first_frame_4g_cpu4x/service_worker', slow.warm[0], 'ms');

await browser.close();
server.close();
