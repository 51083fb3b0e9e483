// Shared by the browser tests: the page served from build/web on
// 127.0.0.1, Debian's Chromium headless on a fresh user-data folder, and the
// game's own state as the page publishes it (window.arenaPage).
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../scripts/serve-web.js');

const kRoot = path.resolve(__dirname, '..', '..');
const kSite = path.join(kRoot, 'build', 'web');

function chromiumPath() {
  if (process.env.ARENA_CHROMIUM) return process.env.ARENA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (scripts/install-deps.sh --web installs it)');
}

// One server and one browser for a test file; each test takes a fresh
// browser context, which has a storage (IndexedDB, Web Locks) of its own.
async function start() {
  const server = await serve(kSite);
  const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'arena-chromium-'));
  const args = [
    '--headless=new',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
    '--disable-quic',
    `--user-data-dir=${userData}`,
  ];
  // Chromium will not start as root with its sandbox; our users are not root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, pipe: true });
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    base,
    browser,
    async context() {
      return browser.createBrowserContext();
    },
    async stop() {
      await browser.close();
      server.close();
      fs.rmSync(userData, { recursive: true, force: true });
    },
  };
}

// A page that records every console error and uncaught exception.
async function open(context, url, viewport = { width: 1280, height: 720 }) {
  const page = await context.newPage();
  page.problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push(message.text());
  });
  page.on('pageerror', (error) => page.problems.push(String(error)));
  page.on('response', (response) => {
    if (response.status() >= 400) page.problems.push(`${response.status()} ${response.url()}`);
  });
  await page.setViewport(viewport);
  await page.goto(url);
  return page;
}

function state(page) {
  return page.evaluate(() => {
    const p = window.arenaPage;
    return p && { lines: p.lines, screen: p.screen, screens: p.screens, finished: p.finished, refused: p.refused };
  });
}

async function until(page, predicate, arg, timeout = 120000) {
  await page.waitForFunction(predicate, { timeout, polling: 50 }, arg);
}

// The page's game has stopped (its plan done), and IndexedDB holds its last save.
async function finished(page, timeout) {
  await until(page, () => window.arenaPage && (window.arenaPage.finished || window.arenaPage.refused), null, timeout);
  await page.evaluate(() => window.arenaPage.whenSaved());
  return state(page);
}

async function onScreen(page, name, timeout) {
  await until(page, (wanted) => window.arenaPage && window.arenaPage.screen === wanted, name, timeout);
}

// The native game's headless run on a profile folder of its own.
function nativeRun(profileDir, seed, matches) {
  const binary = process.env.ARENA_NATIVE || path.join(kRoot, 'build', 'default', 'src', 'arena');
  const out = execFileSync(
    binary,
    ['play', '--headless', '--seed', String(seed), '--matches', String(matches), '--profile', profileDir],
    { encoding: 'utf8' },
  );
  return out.trimEnd().split('\n');
}

module.exports = { start, open, state, until, finished, onScreen, nativeRun, kRoot };
