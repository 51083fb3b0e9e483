// A person's controls in the page: the mouse clicks through the menus and
// aims and fires, the keyboard moves; on a phone, taps work the menus and
// the on-screen stick, look area and fire button play. Screenshots of the
// lobby, a shop and the arena go to build/web-shots/ for a person to look at.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { start, open, onScreen, kRoot } = require('./browser.js');

const kShots = path.join(kRoot, 'build', 'web-shots');
let chrome;
before(async () => {
  chrome = await start();
  fs.mkdirSync(kShots, { recursive: true });
});
after(async () => chrome && chrome.stop());

// The game's 1280 x 720 canvas, fitted into the page as the renderer fits it;
// `x`, `y` in canvas units from its top left.
function onPage(viewport, x, y) {
  const scale = Math.min(viewport.width / 1280, viewport.height / 720);
  return { x: (viewport.width - 1280 * scale) / 2 + x * scale, y: (viewport.height - 720 * scale) / 2 + y * scale };
}

const probe = (page) =>
  page.evaluate(() => {
    const pointer = Module._arena_web_probe();
    const text = UTF8ToString(pointer);
    Module._free(pointer);
    return JSON.parse(text);
  });

async function until(page, check, what) {
  for (let i = 0; i < 200; i++) {
    const now = await probe(page);
    if (check(now)) return now;
    await new Promise((done) => setTimeout(done, 25));
  }
  assert.fail(`${what}: ${JSON.stringify(await probe(page))}`);
}

const kPlayTraining = [740, 512]; // the first room card's Play button
const kWeaponsButton = [640, 675];

test('mouse and keyboard: click into a room, walk with W, aim with the mouse, fire with the button', async () => {
  const viewport = { width: 1280, height: 720 };
  const context = await chrome.context();
  const page = await open(context, chrome.base, viewport);
  await onScreen(page, 'lobby');
  await page.screenshot({ path: path.join(kShots, 'lobby.png') });

  const weapons = onPage(viewport, ...kWeaponsButton);
  await page.mouse.click(weapons.x, weapons.y);
  await onScreen(page, 'shop-weapons');
  await new Promise((done) => setTimeout(done, 500));
  await page.screenshot({ path: path.join(kShots, 'shop.png') });
  await page.goto(chrome.base);
  await onScreen(page, 'lobby');

  const play = onPage(viewport, ...kPlayTraining);
  await page.mouse.click(play.x, play.y);
  await onScreen(page, 'arena', 30000);
  const start = await until(page, (p) => 'x' in p, 'no player in the arena');

  await page.keyboard.down('KeyW');
  const walking = await until(page, (p) => p.keys === 'w', 'W is not held');
  await new Promise((done) => setTimeout(done, 600));
  await page.keyboard.up('KeyW');
  const walked = await until(page, (p) => p.keys === '', 'W is still held');
  assert.ok(Math.hypot(walked.x - start.x, walked.z - start.z) > 0.5, JSON.stringify({ start, walking, walked }));

  await page.mouse.move(640, 360);
  await page.mouse.move(840, 360, { steps: 4 });
  await until(page, (p) => Math.abs(p.yaw - walked.yaw) > 1, 'the mouse did not turn the player');
  await page.mouse.down();
  await until(page, (p) => p.fire, 'the left button does not fire');
  await page.mouse.up();
  await until(page, (p) => !p.fire, 'the trigger stays pulled');
  await page.screenshot({ path: path.join(kShots, 'arena.png') });
  assert.deepEqual(page.problems, []);
  await context.close();
});

for (const viewport of [
  { width: 844, height: 390, name: 'landscape' },
  { width: 390, height: 844, name: 'portrait' },
]) {
  test(`a phone held ${viewport.name}: taps work the menus, the stick moves and the button fires`, async () => {
    const context = await chrome.context();
    const phone = { width: viewport.width, height: viewport.height, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
    const page = await open(context, chrome.base, phone);
    await onScreen(page, 'lobby');
    await page.screenshot({ path: path.join(kShots, `phone-${viewport.name}-lobby.png`) });
    const upright = await page.evaluate(() => window.arenaPage.upright);
    assert.equal(upright, viewport.name === 'portrait', 'the page asks for the phone sideways only when upright');
    const play = onPage(viewport, ...kPlayTraining);
    if (upright) {
      // The request covers the game: a tap on it plays nothing, until the player chooses to play upright.
      await page.touchscreen.tap(play.x, play.y);
      await new Promise((done) => setTimeout(done, 300));
      assert.equal(await page.evaluate(() => window.arenaPage.screen), 'lobby');
      await page.tap('#upright-anyway');
      assert.equal(await page.evaluate(() => window.arenaPage.upright), false);
    }
    await page.touchscreen.tap(play.x, play.y);
    await onScreen(page, 'arena', 30000);
    const start = await until(page, (p) => 'x' in p, 'no player in the arena');

    // The stick, pushed up; and the fire button, held, with another finger.
    const stick = onPage(viewport, 170, 550);
    const fire = onPage(viewport, 1135, 565);
    const session = await page.createCDPSession();
    const touch = (type, points) => session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await touch('touchStart', [{ x: stick.x, y: stick.y, id: 1 }]);
    await touch('touchMove', [{ x: stick.x, y: stick.y - 60, id: 1 }]);
    await until(page, (p) => p.keys.includes('w'), 'the stick holds no key');
    await touch('touchStart', [
      { x: stick.x, y: stick.y - 60, id: 1 },
      { x: fire.x, y: fire.y, id: 2 },
    ]);
    await until(page, (p) => p.fire, 'the fire button does not fire');
    await new Promise((done) => setTimeout(done, 500));
    await page.screenshot({ path: path.join(kShots, `phone-${viewport.name}-arena.png`) });
    await touch('touchEnd', []);
    const moved = await until(page, (p) => !p.fire && p.keys === '', 'fingers up, yet still held');
    assert.ok(Math.hypot(moved.x - start.x, moved.z - start.z) > 0.3, JSON.stringify({ start, moved }));
    if (!upright) {
      // Turned upright mid-fight: the request comes up and the fight pauses behind it.
      await page.setViewport({ ...phone, width: viewport.height, height: viewport.width });
      await onScreen(page, 'pause', 5000);
      assert.equal(await page.evaluate(() => window.arenaPage.upright), true);
      await page.screenshot({ path: path.join(kShots, 'phone-turned-upright.png') });
    }
    assert.deepEqual(page.problems, []);
    await context.close();
  });
}

// A phone has no keys to type a name with: tapping the name field brings up a
// text box for the phone's keyboard, whose text the field follows; Enter
// closes it, and the name saves as a typed one does.
test('a phone: the name field takes its text from the phone’s keyboard', async () => {
  const viewport = { width: 844, height: 390 };
  const context = await chrome.context();
  const page = await open(context, chrome.base, { ...viewport, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await onScreen(page, 'lobby');
  const tap = (x, y) => {
    const at = onPage(viewport, x, y);
    return page.touchscreen.tap(at.x, at.y);
  };
  await tap(1050, 675); // Account
  await onScreen(page, 'account');
  const box = () =>
    page.evaluate(() => {
      const input = document.getElementById('typing');
      const r = input.getBoundingClientRect();
      return { focused: document.activeElement === input, hidden: input.hidden, value: input.value, left: r.left, top: r.top };
    });
  assert.equal((await box()).focused, false);

  await tap(540, 236); // the name field
  const shown = await box();
  assert.ok(shown.focused && !shown.hidden, JSON.stringify(shown));
  const field = onPage(viewport, 370, 236 - 24);
  assert.ok(Math.abs(shown.left - field.x) < 2 && Math.abs(shown.top - field.y) < 2, 'the box lies over the field');

  // A soft keyboard inserts text with no key events; a correction takes a letter back.
  const session = await page.createCDPSession();
  await session.send('Input.insertText', { text: 'Zoëy' });
  await page.keyboard.press('Backspace');
  await page.keyboard.type(' M');
  await page.screenshot({ path: path.join(kShots, 'phone-typing.png') });
  // Tapped again (its keyboard put away, say): the box takes the focus anew and keeps the text.
  await tap(540, 236);
  const again = await box();
  assert.ok(again.focused && again.value === 'Zoë M', JSON.stringify(again));
  await page.keyboard.press('Enter');
  const closed = await box();
  assert.ok(!closed.focused && closed.hidden, JSON.stringify(closed));
  // The letters went to the name only: M, typed as a key, did not mute.
  await tap(540, 299); // Save name
  const profile = await page.evaluate(() => {
    const pointer = Module._arena_web_export();
    const text = UTF8ToString(pointer);
    Module._free(pointer);
    return text;
  });
  assert.match(profile, /string "USERNAME" "Zo\\xc3\\xab M"/);
  assert.doesNotMatch(profile, /ARENA_MUTE/);
  assert.deepEqual(page.problems, []);
  await context.close();
});
