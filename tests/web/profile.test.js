// The profile in the browser: one tab at a time, a damaged copy set aside
// for the backup, and a file the player can take away and bring back.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { start, open, state, until, finished, onScreen } = require('./browser.js');

let chrome;
before(async () => {
  chrome = await start();
});
after(async () => chrome && chrome.stop());

const autopilot = (seed, matches) => `?autopilot=1&fast=1&seed=${seed}&matches=${matches}`;
const lobbyLine = (lines) => lines.find((line) => line.startsWith('lobby: '));

test('a second tab on the same profile is refused while the first one plays on', async () => {
  const context = await chrome.context();
  const first = await open(context, chrome.base);
  await onScreen(first, 'lobby');
  const second = await open(context, chrome.base);
  await until(second, () => window.arenaPage && window.arenaPage.refused);
  const refused = await state(second);
  assert.match(refused.refused, /already open in another tab/);
  assert.equal(await second.$eval('#status', (e) => !e.hidden && e.textContent), refused.refused);
  assert.deepEqual(refused.lines, []);  // the game never started there
  assert.equal((await state(first)).screen, 'lobby');

  // Once the first tab is gone, the profile is free.
  await first.close();
  // Closing returns before the browser has let go of the lock.
  await second.waitForFunction(async () => (await navigator.locks.query()).held.length === 0);
  await second.reload();
  await onScreen(second, 'lobby');
  assert.deepEqual(second.problems, []);
  await context.close();
});

test('a damaged stored profile is kept aside, and the game starts from the backup with a message', async () => {
  const context = await chrome.context();
  const page = await open(context, chrome.base + autopilot(7, 1));
  await finished(page);
  // The next visit's first save keeps the first visit's profile as the backup.
  await page.goto(chrome.base + autopilot(8, 1));
  const second = await finished(page);
  const afterFirstVisit = lobbyLine(second.lines);
  assert.notEqual(afterFirstVisit, 'lobby: 0 coins, level 1');

  await page.evaluate(async () => {
    FS.writeFile('/profile/prefs.txt', 'arena-profile 2\nint "coins" 12\nend 1 00000000\n');
    await new Promise((done) => FS.syncfs(false, done));
  });
  await page.goto(chrome.base + autopilot(9, 0));
  const recovered = await finished(page);
  const notice = recovered.lines.find((line) => line.startsWith('Your profile file'));
  assert.match(notice, /was damaged .*kept as \/profile\/prefs\.txt\.damaged-\d{8}-\d{6} and the last good copy was loaded\./);
  assert.equal(await page.$eval('#status', (e) => e.textContent), notice);
  assert.equal(lobbyLine(recovered.lines), afterFirstVisit);
  const files = await page.evaluate(() => FS.readdir('/profile'));
  const aside = files.filter((name) => name.startsWith('prefs.txt.damaged-'));
  assert.equal(aside.length, 1, files.join(' '));
  assert.equal(
    await page.evaluate((name) => FS.readFile('/profile/' + name, { encoding: 'utf8' }), aside[0]),
    'arena-profile 2\nint "coins" 12\nend 1 00000000\n',
  );
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('export gives a profile file; import refuses a foreign or damaged one and takes a good one', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'arena-import-'));
  try {
    const home = await chrome.context();
    const played = await open(home, chrome.base + autopilot(7, 1));
    const before = lobbyLine((await finished(played)).lines);
    const exported = await played.evaluate(() => {
      const pointer = Module._arena_web_export();
      const text = UTF8ToString(pointer);
      Module._free(pointer);
      return text;
    });
    assert.match(exported, /^arena-profile \d+\n/);
    await played.goto(chrome.base + autopilot(7, 0));
    const kept = lobbyLine((await finished(played)).lines);

    const elsewhere = await chrome.context();
    const page = await open(elsewhere, chrome.base + autopilot(1, 0));
    await finished(page);
    const files = {
      foreign: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]),
      cut: exported.slice(0, Math.floor(exported.length * 0.6)),
      good: exported,
    };
    for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name + '.txt'), bytes);
    const picker = await page.$('#import-file');
    for (const name of ['foreign', 'cut']) {
      await picker.uploadFile(path.join(folder, name + '.txt'));
      await until(page, () => /not an Arena profile/.test(document.getElementById('status').textContent));
      await page.evaluate(() => (document.getElementById('status').textContent = ''));
    }
    // Still the fresh profile: nothing was stored.
    assert.deepEqual(await page.evaluate(() => FS.readdir('/profile').filter((n) => n.startsWith('prefs'))), ['prefs.txt']);

    const reloaded = page.waitForNavigation();
    await picker.uploadFile(path.join(folder, 'good.txt'));
    await reloaded;
    const imported = await finished(page);
    assert.equal(lobbyLine(imported.lines), kept);
    assert.notEqual(kept, before);
    assert.deepEqual(page.problems, []);
    await home.close();
    await elsewhere.close();
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
