// One game, one result: the autopilot in the page plays exactly what the
// native headless run plays, line for line, and the profile it leaves in
// IndexedDB is there after a reload, as the native one is on the disk.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { start, open, finished, nativeRun } = require('./browser.js');

let chrome;
before(async () => {
  chrome = await start();
});
after(async () => chrome && chrome.stop());

// The folder's name is the only line that may differ.
const comparable = (lines) => lines.filter((line) => !line.startsWith('profile: '));

for (const [seed, matches] of [
  [7, 3],
  [2024, 2],
]) {
  test(`seed ${seed}, ${matches} matches: the page plays the native game, and a reload keeps its profile`, async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'arena-native-'));
    try {
      const context = await chrome.context();
      const page = await open(context, `${chrome.base}?autopilot=1&fast=1&seed=${seed}&matches=${matches}`);
      const played = await finished(page);
      const native = nativeRun(folder, seed, matches);
      assert.deepEqual(played.finished, { code: 0, message: '' });
      assert.ok(played.lines.some((line) => line.startsWith('match=')), played.lines.join('\n'));
      assert.deepEqual(comparable(played.lines), comparable(native));

      // The next visit starts from what the first one saved: same lobby, same result.
      await page.goto(`${chrome.base}?autopilot=1&fast=1&seed=${seed}&matches=0`);
      const again = await finished(page);
      assert.deepEqual(comparable(again.lines), comparable(nativeRun(folder, seed, 0)));
      assert.ok(!again.lines.includes('lobby: 0 coins, level 1'), again.lines.join('\n'));
      assert.deepEqual(page.problems, []);
      await context.close();
    } finally {
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
}
