// Input in the browser reaches the game as the desktop's PlatformEvents, at drawable pixels
// (CSS pixels × the density, 2 here): touches with one id per finger, the first finger also as
// the left mouse button (fromTouch), the mouse as itself, keys by their place. The page keeps
// the events the game received while window.downrushRecordInput is set (a debugging aid).
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {open, start} from './browser.mjs';

let session;
let page;
before(async () => {
  session = await start();
  ({page} = await open(session.browser, session.url, {
    before: (p) => p.addInitScript(() => { window.downrushRecordInput = true; }),
  }));
});
after(async () => { await session?.close(); });

function parse(line) {
  const [type, ...fields] = line.split(' ');
  const event = {type};
  for (const field of fields) {
    const [key, value] = field.split('=');
    event[key] = key === 'key' ? value : Number(value);
  }
  return event;
}

// The events the game has received since the last call, once `count` of the given types are in.
async function received(types, count) {
  await page.waitForFunction(([wanted, n]) =>
    (window.downrushInputLog || []).filter((line) => wanted.includes(line.split(' ')[0])).length >= n,
    [types, count], {timeout: 10000});
  const lines = await page.evaluate(() => window.downrushInputLog.splice(0));
  return lines.map(parse).filter((event) => types.includes(event.type));
}

const touchTypes = ['TouchDown', 'TouchMove', 'TouchUp', 'MouseDown', 'MouseMove', 'MouseUp'];

test('a tap arrives as a touch and as the left button, at drawable pixels', async () => {
  await page.touchscreen.tap(100, 200);
  const events = await received(touchTypes, 4);
  const down = events.find((e) => e.type === 'TouchDown');
  const up = events.find((e) => e.type === 'TouchUp');
  assert.deepEqual([down.x, down.y, up.x, up.y], [200, 400, 200, 400]);
  assert.equal(down.id, up.id);
  const mouse = events.filter((e) => e.type === 'MouseDown' || e.type === 'MouseUp');
  assert.deepEqual(mouse.map((e) => [e.type, e.x, e.y, e.button, e.fromTouch]),
                   [['MouseDown', 200, 400, 1, 1], ['MouseUp', 200, 400, 1, 1]]);
});

test('a drag keeps its finger id and ends where the finger left the screen', async () => {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
    {type, touchPoints: type === 'touchEnd' ? [] : [{x, y, id: 7}]});
  await touch('touchStart', 60, 300);
  for (let i = 1; i <= 10; ++i) await touch('touchMove', 60 + 20 * i, 300 + 20 * i);
  await touch('touchEnd');
  const events = (await received(['TouchDown', 'TouchMove', 'TouchUp'], 12));
  const down = events.find((e) => e.type === 'TouchDown');
  const moves = events.filter((e) => e.type === 'TouchMove');
  const up = events.find((e) => e.type === 'TouchUp');
  assert.deepEqual([down.x, down.y], [120, 600]);
  assert.deepEqual([moves.at(-1).x, moves.at(-1).y], [520, 1000]);
  assert.deepEqual([up.x, up.y], [520, 1000]);
  assert.ok(moves.length >= 10, `${moves.length} moves`);
  assert.ok(events.every((e) => e.id === down.id), 'one finger, one id');
  await cdp.detach();
});

test('two fingers have two ids, and only the first one drives the mouse', async () => {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
  await send('touchStart', [{x: 50, y: 100, id: 1}]);
  await send('touchStart', [{x: 50, y: 100, id: 1}, {x: 300, y: 600, id: 2}]);
  await send('touchEnd', [{x: 50, y: 100, id: 1}]);
  await send('touchEnd', []);
  const events = await received(touchTypes, 6);
  const downs = events.filter((e) => e.type === 'TouchDown');
  assert.equal(downs.length, 2);
  assert.notEqual(downs[0].id, downs[1].id);
  assert.deepEqual(downs.map((e) => [e.x, e.y]), [[100, 200], [600, 1200]]);
  assert.deepEqual(events.filter((e) => e.type === 'MouseDown').map((e) => [e.x, e.y]), [[100, 200]]);
  await cdp.detach();
});

test('the mouse and the keys arrive as themselves', async () => {
  await page.mouse.move(30, 40);
  await page.mouse.down({button: 'right'});
  await page.mouse.up({button: 'right'});
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('KeyW');
  const events = await received(['MouseDown', 'MouseUp', 'KeyDown', 'KeyUp'], 6);
  assert.deepEqual(events.map((e) => e.type === 'MouseDown' || e.type === 'MouseUp'
    ? [e.type, e.x, e.y, e.button, e.fromTouch] : [e.type, e.key]), [
    ['MouseDown', 60, 80, 3, 0], ['MouseUp', 60, 80, 3, 0],
    ['KeyDown', 'Left'], ['KeyUp', 'Left'], ['KeyDown', 'W'], ['KeyUp', 'W'],
  ]);
});

test('the first touch has started the sound', async () => {
  // The tap above was the page's first gesture: browsers let sound start only inside one.
  assert.equal(await page.evaluate(() => DownrushWeb.audio && DownrushWeb.audio.state), 'running');
});

test('turning the phone resizes the drawable, keeping the game a portrait column', async () => {
  await page.setViewportSize({width: 844, height: 390});
  const [resized] = await received(['Resized'], 1);
  // 390 CSS pixels high, 9:16 wide, at twice the density.
  assert.deepEqual([resized.x, resized.y], [439, 780]);
  await page.setViewportSize({width: 390, height: 844});
  const [back] = await received(['Resized'], 1);
  assert.deepEqual([back.x, back.y], [780, 1688]);
});

test('Escape leaves the game running: a page ends only when its tab closes', async () => {
  await page.keyboard.press('Escape');
  const [down] = await received(['KeyDown'], 1);
  assert.equal(down.key, 'Escape');
  await page.keyboard.press('KeyA');  // a later frame: the game is still taking input
  await received(['KeyDown'], 1);
  assert.equal(await page.evaluate(() => window.downrushExitStatus), undefined);
});
