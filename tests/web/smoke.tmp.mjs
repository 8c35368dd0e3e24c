import {start} from './browser.mjs';
const s = await start();
try {
  const page = await s.browser.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.type() + ': ' + m.text()));
  page.on('pageerror', (e) => log.push('page error: ' + e.message + e.stack));
  page.on('requestfailed', (r) => log.push('failed: ' + r.url()));
  await page.goto(s.url);
  await page.waitForTimeout(8000);
  await page.screenshot({path: '/tmp/web-smoke.png'});
  console.log(log.join('\n'));
  console.log(await page.evaluate(() => ({frames: window.Module && Module.downrushFrames, first: window.downrushFirstFrame, msg: document.getElementById('message').innerText})));
} finally { await s.close(); }
