// The page's figures for docs/PERFORMANCE.md: download sizes, the time from
// the start of the page's load to the lobby's first frame in headless
// Chromium, and the main thread's cost of a kill's save in the browser.
//   make web && node bench/web/page_bench.js
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { start, open, finished, onScreen, kRoot } = require('../../tests/web/browser.js');

const kLoads = 10;

function sizes() {
  const site = path.join(kRoot, 'build', 'web');
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    console.log(`${name.padEnd(16)} ${String(bytes.length).padStart(9)} bytes  ${String(gzipped).padStart(9)} gzipped`);
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  sizes();
  const chrome = await start();
  try {
    const loads = [];
    for (let i = 0; i < kLoads; i++) {
      const context = await chrome.context();
      const page = await open(context, chrome.base);
      await onScreen(page, 'lobby');
      loads.push(await page.evaluate(() => window.arenaPage.lobbyMs));
      await context.close();
    }
    console.log(`page load to the lobby's first frame: median ${median(loads).toFixed(0)} ms, ` +
      `best ${Math.min(...loads).toFixed(0)}, worst ${Math.max(...loads).toFixed(0)} (${kLoads} fresh profiles)`);

    const context = await chrome.context();
    const page = await open(context, `${chrome.base}?autopilot=1&fast=1&seed=7&matches=5`);
    const run = await finished(page);
    const kills = run.lines.filter((line) => /^ {2}kill \d+/.test(line)).length;
    const cost = await page.evaluate(() => ({
      p50: window.arenaPage.writeCost(50),
      p99: window.arenaPage.writeCost(99),
      syncs: window.arenaPage.syncs,
      syncStart: window.arenaPage.syncMs,
    }));
    const probe = await open(await chrome.context(), `${chrome.base}?probe=1`);
    await probe.waitForFunction(() => window.arenaPage.probeReady);
    Object.assign(cost, await probe.evaluate(() => ({
      backToBack: Module._arena_web_probe_kills(20000, 0, 1),
      spaced: Module._arena_web_probe_kills(20000, 1, 1),
      baseline: Module._arena_web_probe_kills(20000, 0, 0),
    })));
    console.log(`a kill's writes and the end of its frame, mean of 20000: back to back ${cost.backToBack.toFixed(2)} us, ` +
      `each after the last one's write ${cost.spaced.toFixed(2)} us; ` +
      `with nothing behind the store ${cost.baseline.toFixed(2)} us`);
    console.log(`the deferred write after a saving frame (${kills} kills in play): median ${cost.p50.toFixed(0)} us, ` +
      `99th percentile ${cost.p99.toFixed(0)} us (timer steps of 100 us)`);
    console.log(`IndexedDB copies: ${cost.syncs}; main-thread time to start one: median ` +
      `${median(cost.syncStart).toFixed(2)} ms, worst ${Math.max(...cost.syncStart).toFixed(2)} ms`);
    await context.close();
  } finally {
    await chrome.stop();
  }
})();
