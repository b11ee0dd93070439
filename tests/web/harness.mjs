// Shared by the browser tests and the benchmark: serves the built page on
// 127.0.0.1 and opens it in the system's Chromium, headless, with WebGL 2 on
// SwiftShader (no GPU is needed), through puppeteer-core.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
export const repository = resolve(here, '..', '..');
export const pageDir = resolve(process.env.DARTS_WEB_PAGE || join(repository, 'build-web', 'page'));

export function chromiumPath() {
  for (const candidate of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
    if (candidate && existsSync(candidate)) return candidate;
  }
  throw new Error('No Chromium found: install Debian\'s chromium (scripts/install-deps.sh) or set CHROMIUM');
}

// Starts scripts/serve-web.mjs on a free port; resolves to { url, stop }.
export function servePage() {
  return new Promise((resolvePromise, reject) => {
    const server = spawn(process.execPath, [join(repository, 'scripts', 'serve-web.mjs'), '--dir', pageDir,
      '--port', '0', '--host', '127.0.0.1'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let output = '';
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const found = output.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (found) resolvePromise({ url: found[0], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error('the page server stopped (' + code + '): ' + output)));
  });
}

export async function launchBrowser(extraFlags = []) {
  const profile = mkdtempSync(join(tmpdir(), 'darts-chromium-'));
  const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--use-gl=angle',
    '--ignore-gpu-blocklist', '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic', '--disable-extensions',
    '--autoplay-policy=user-gesture-required', '--disable-renderer-backgrounding',
    '--disable-background-timer-throttling', '--disable-backgrounding-occluded-windows', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  flags.push(...extraFlags);
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args: flags,
    defaultViewport: null, protocolTimeout: 120000 });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page at the given CSS size and pixel ratio, reporting a touch screen.
export async function openGame(browser, url, { width = 450, height = 1000, ratio = 1 } = {}) {
  const page = await browser.newPage();
  page.consoleLines = [];
  page.on('console', (message) => page.consoleLines.push(message.text()));
  page.on('pageerror', (error) => page.consoleLines.push('page error: ' + error.message));
  await page.setViewport({ width, height, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

export async function query(page) {
  return page.evaluate(() => (window.darts ? window.darts.query() : null));
}

// Polls the game's state until `test(state)` holds; fails with the last state after `seconds`.
export async function waitFor(page, test, seconds = 60, what = 'the game') {
  const end = Date.now() + seconds * 1000;
  let state = null;
  while (Date.now() < end) {
    state = await query(page);
    if (state && test(state)) return state;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(state && { ...state, buttons: state.buttons && state.buttons.map((b) => b.name) })}\nconsole:\n${page.consoleLines.slice(-20).join('\n')}`);
}

// The player may throw now: the battle has begun, it is the player's turn and a dart is in the hand.
export const canThrow = (s) =>
  Boolean(s.battle && s.battle.started && s.battle.canShoot && s.battle.turn === 'Player' && s.battle.dartsInHand > 0);

export function button(state, name) {
  return state.buttons.find((b) => b.name === name);
}

// A tap by touch (CDP touch events, never the mouse) on the named button's centre.
// In a menu the tap waits for `window` to be on show and take touches (its enter transition over).
export async function tapButton(page, name, window = null, seconds = 30) {
  const state = await waitFor(page, (s) => button(s, name) && (!window || (s.window === window && s.windowReady)),
    seconds, `button ${name}` + (window ? ` in ${window}` : ''));
  const b = button(state, name);
  await page.touchscreen.tap(b.x + b.w / 2, b.y + b.h / 2);
  return state;
}

// A finger swipe from (x, y) upward by `rise` CSS pixels, one move per frame over `steps` frames.
// The game measures a swipe frame by frame, and a software-rendered page runs far below a phone's
// frame rate, so the page's frames are held and stepped by hand (1/60 s each) while the finger moves:
// each frame sees exactly one move, as on a phone.
export async function swipe(page, x, y, rise, { steps = 8, drift = 0 } = {}) {
  const client = await page.createCDPSession();
  const point = (px, py) => [{ x: px, y: py, id: 1, radiusX: 5, radiusY: 5, force: 1 }];
  const step = (n) => page.evaluate((count) => window.darts.stepFrames(count), n);
  await page.evaluate(() => window.darts.holdFrames(true));
  try {
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(x, y) });
    await step(3);
    for (let i = 1; i <= steps; i++) {
      await client.send('Input.dispatchTouchEvent', { type: 'touchMove',
        touchPoints: point(x + (drift * i) / steps, y - (rise * i) / steps) });
      await step(1);
    }
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await step(2);
  } finally {
    await page.evaluate(() => window.darts.holdFrames(false));
    await client.detach();
  }
}

// Several fingers by hand, with the page's frames held: `step(n)` runs n frames of 1/60 s, so a
// test decides which touch events each frame sees (two in one frame, say). CDP lists every held
// point with a move and only the lifted one with a lift.
export async function fingers(page) {
  const client = await page.createCDPSession();
  const held = new Map();
  const point = (id, { x, y }) => ({ x, y, id, radiusX: 5, radiusY: 5, force: 1 });
  const send = (type, touchPoints) => client.send('Input.dispatchTouchEvent', { type, touchPoints });
  await page.evaluate(() => window.darts.holdFrames(true));
  return {
    step: (n = 1) => page.evaluate((count) => window.darts.stepFrames(count), n),
    async down(id, x, y) {
      held.set(id, { x, y });
      await send('touchStart', [...held].map(([i, p]) => point(i, p)));
    },
    async move(id, x, y) {
      held.set(id, { x, y });
      await send('touchMove', [...held].map(([i, p]) => point(i, p)));
    },
    async lift(id) {
      const at = held.get(id);
      held.delete(id);
      await send('touchEnd', [point(id, at)]);
    },
    async release() {
      await page.evaluate(() => window.darts.holdFrames(false));
      await client.detach();
    },
  };
}
