// The browser build in headless Chromium, played by touch on a page served
// from 127.0.0.1. Run by ./test.sh after the wasm build (build-web/page).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { servePage, launchBrowser, openGame, waitFor, query, tapButton, swipe, fingers, canThrow, repository } from './harness.mjs';
import { decodePng } from './png.mjs';

const shots = join(repository, 'build-web', 'browser-test-shots');
mkdirSync(shots, { recursive: true });

let server, browser;
before(async () => {
  server = await servePage();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const STORE_KEY = 'darts/preferences.db';
const atMenu = (s) => s.window === 'MainUIScene' && s.windowReady;

// A page with an empty store, at the main menu.
async function freshGame(size) {
  const page = await openGame(browser, server.url, size);
  await page.evaluate(() => localStorage.clear());
  await page.reload({ waitUntil: 'load' });
  await waitFor(page, atMenu, 90, 'the main menu');
  return page;
}

async function startMatch(page, difficultyButton) {
  await tapButton(page, 'StartButton', 'MainUIScene');
  await tapButton(page, 'Mode501', 'LevelChooseUIScene');
  await tapButton(page, difficultyButton, 'DifficultyChooseUIScene');
}

// Pixels of a screenshot region by colour family.
function colourShares(png, region) {
  const counts = { red: 0, green: 0, cream: 0, dark: 0 };
  let total = 0;
  for (let y = region.y; y < region.y + region.h; y++) {
    for (let x = region.x; x < region.x + region.w; x++) {
      const i = (y * png.width + x) * 4;
      const [r, g, b] = [png.rgba[i], png.rgba[i + 1], png.rgba[i + 2]];
      total++;
      if (r > 140 && g < 90 && b < 90) counts.red++;
      else if (g > 90 && r < 90 && g > b) counts.green++;
      else if (r > 170 && g > 150 && b > 110 && r - b < 110) counts.cream++;
      else if (r < 50 && g < 50 && b < 50) counts.dark++;
    }
  }
  for (const k in counts) counts[k] /= total;
  return counts;
}

function overlapping(buttons) {
  const pairs = [];
  for (let i = 0; i < buttons.length; i++) {
    for (let j = i + 1; j < buttons.length; j++) {
      const a = buttons[i], b = buttons[j];
      const w = Math.min(a.x + a.w, b.x + b.w) - Math.max(a.x, b.x);
      const h = Math.min(a.y + a.h, b.y + b.h) - Math.max(a.y, b.y);
      if (w > 0.5 && h > 0.5) pairs.push(`${a.name} and ${b.name}`);
    }
  }
  return pairs;
}

test('the page gets WebGL 2 and reaches the main menu', async () => {
  const page = await freshGame();
  const state = await query(page);
  assert.equal(await page.evaluate(() => !!document.createElement('canvas').getContext('webgl2')), true);
  assert.equal(await page.evaluate(() => document.getElementById('loading').hidden), true, 'the progress bar went away');
  assert.deepEqual([state.width, state.height], [450, 1000], 'the canvas is the page in device pixels');
  assert.ok(state.buttons.some((b) => b.name === 'StartButton'), 'PLAY is on screen');
  const shot = decodePng(await page.screenshot({ path: join(shots, 'main-menu.png') }));
  const shares = colourShares(shot, { x: 0, y: 0, w: shot.width, h: shot.height });
  assert.ok(shares.dark < 0.9, 'the menu is drawn, not a black canvas');
  await page.close();
});

test('a browser without WebGL 2 gets a plain message instead of the game', async () => {
  const bare = await launchBrowser(['--disable-webgl2', '--disable-es3-apis']);
  try {
    const page = await openGame(bare, server.url);
    await page.waitForSelector('#problem:not([hidden])', { timeout: 30000 });
    const text = await page.$eval('#problem', (element) => element.textContent);
    assert.match(text, /needs WebGL 2/);
  } finally {
    await bare.close();
  }
});

const audioState = (page) => page.evaluate(() => window.Module.dartsAudio && window.Module.dartsAudio.context.state);

// A software screen at one CSS pixel per pixel, and a phone's dense one: its page draws without
// multisampling, where the scenery comes from the kept picture copied into the canvas.
for (const [label, size] of [['', { width: 450, height: 1000, ratio: 1 }],
  [' on a phone\'s 390x844 screen at 3 pixels a point', { width: 390, height: 844, ratio: 3 }]]) {
  test(`touches play a 501 match${label}: PLAY, 501, EASY, then a swipe throws a dart that is scored`, async () => {
    const page = await freshGame(size);
    const gold = (await query(page)).gold;
    await startMatch(page, 'EasyButton');
    // Headless Chromium lets a page start sound untouched, so only the running context is checked here.
    assert.equal(await audioState(page), 'running', 'Web Audio plays');
    let state = await waitFor(page, canThrow, 90, 'the first throw');
    assert.equal(state.mode, 'Battle_501');
    assert.equal(state.battle.fingerHandler, true, 'a touch screen throws with fingers');
    assert.equal(state.gold, gold, 'EASY is free');
    // About a tenth of the screen's height in a sixth of a second: a throw at the middle of the board.
    const { width: w, height: h, ratio } = size;
    await swipe(page, w / 2, h * 0.85, h * 0.11, { steps: 10 });
    state = await waitFor(page, (s) => s.landings === 1, 30, 'the dart to land');
    assert.notEqual(state.lastLanding.zone, 'Miss', 'the dart lands on the board');
    assert.equal(state.battle.playerScore, 501 - state.lastLanding.points, 'the landing is scored off 501');
    const shot = decodePng(await page.screenshot({ path: join(shots, `battle-after-throw-${w}x${h}@${ratio}.png`) }));
    // The board fills the middle of the screen in its real colours.
    const region = { x: Math.round(w * 0.13 * ratio), y: Math.round(h * 0.25 * ratio),
      w: Math.round(w * 0.73 * ratio), h: Math.round(h * 0.33 * ratio) };
    const shares = colourShares(shot, region);
    // The red and green rings are thin; the cream and dark segments fill most of the face.
    for (const [colour, least] of [['red', 0.01], ['green', 0.01], ['cream', 0.05], ['dark', 0.05]]) {
      assert.ok(shares[colour] > least, `the board shows ${colour} (${(shares[colour] * 100).toFixed(1)}% of it)`);
    }
    await page.close();
  });
}

// On a short page (a phone held sideways) a CSS pixel is a fortieth of a swipe; the swipe's fractions of
// a pixel reach the game, so the same swipe lands alike at every pixel ratio.
test('one swipe lands on the same spot at pixel ratios 2 and 2.625 on a short page', async () => {
  const landings = [];
  for (const ratio of [2, 2.625]) {
    const page = await freshGame({ width: 309, height: 412, ratio });
    await tapButton(page, 'StartButton', 'MainUIScene');
    await tapButton(page, 'PracticeMode', 'LevelChooseUIScene');
    const { screen } = await waitFor(page, canThrow, 90, 'the first throw');
    await swipe(page, screen.x + screen.w / 2, screen.y + screen.h * 0.85, screen.h * 0.11, { steps: 10 });
    const state = await waitFor(page, (s) => s.landings === 1, 30, 'the dart to land');
    landings.push(state.lastLanding);
    await page.close();
  }
  const [a, b] = landings;
  const apart = Math.hypot(a.x - b.x, a.y - b.y);
  assert.ok(apart < 0.003, `${(apart * 100).toFixed(1)} cm apart: ${JSON.stringify(landings)}`);
});

// Fingers a phone sees that one swipe does not: a second finger resting while the first throws, a
// third landing in the very frame the first lifts (it must not take over the lifting finger's id and
// swallow the throw), and a turn of the phone in the middle of a swipe (the finger jumps across the
// game: the dart goes back to the hand rather than flying off with the jump as its swipe).
test('a second finger, a finger landing as the thrower lifts, and a rotation mid-swipe leave the throw alone', async () => {
  const page = await freshGame();
  await tapButton(page, 'StartButton', 'MainUIScene');
  await tapButton(page, 'PracticeMode', 'LevelChooseUIScene');
  await waitFor(page, canThrow, 90, 'the first throw');
  // Finger 1 lands at (x, y) and climbs `pitch` CSS pixels a frame for `moves` frames.
  const climb = async (hand, x, y, pitch, moves, afterMove = async () => {}) => {
    await hand.down(1, x, y);
    await hand.step(3);
    for (let i = 1; i <= moves; i++) {
      await hand.move(1, x, y - pitch * i);
      await hand.step(1);
      await afterMove(i);
    }
  };
  let hand = await fingers(page);
  try {
    await climb(hand, 225, 850, 11, 10, (i) => (i === 4 ? hand.down(2, 60, 950) : null));
    await hand.lift(1);
    await hand.down(3, 300, 900);
    await hand.step(2);
    await hand.lift(2);
    await hand.lift(3);
    await hand.step(2);
  } finally {
    await hand.release();
  }
  let state = await waitFor(page, (s) => s.landings === 1 && canThrow(s), 30, 'the dart thrown by the first finger');
  assert.notEqual(state.lastLanding.zone, 'Miss', JSON.stringify(state.lastLanding));

  // Held in portrait near the bottom, the finger is near the top of the game once the page turns.
  hand = await fingers(page);
  try {
    await climb(hand, 225, 900, 5, 3);
    await page.setViewport({ width: 1000, height: 450, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
    await hand.step(1);
    for (const y of [100, 95]) {
      await hand.move(1, 500, y);
      await hand.step(1);
    }
    await hand.lift(1);
    await hand.step(2);
  } finally {
    await hand.release();
  }
  state = await waitFor(page, (s) => s.width === 1000 && canThrow(s), 10, 'the dart back in the hand');
  await new Promise((r) => setTimeout(r, 1500));
  state = await query(page);
  assert.equal(state.landings, 1, `a dart flew: ${JSON.stringify(state.lastLanding)}`);
  assert.equal(state.battle.dartsInHand, 2);
  // The fingers the rotation cancelled are free again: the next swipe throws.
  const { screen } = state;
  await swipe(page, screen.x + screen.w / 2, screen.y + screen.h * 0.85, screen.h * 0.11, { steps: 10 });
  await waitFor(page, (s) => s.landings === 2, 30, 'a throw after the rotation');
  await page.close();
});

test('Escape pauses the match and Back resumes it; the fee paid for NORMAL survives a reload and a killed tab', async () => {
  const page = await freshGame();
  const gold = (await query(page)).gold;
  await startMatch(page, 'NormalButton');
  let state = await waitFor(page, canThrow, 90, 'the NORMAL match');
  assert.equal(state.difficulty, 'Normal');
  assert.ok(state.gold < gold, 'NORMAL charged its fee');
  const charged = state.gold;

  await page.keyboard.press('Escape');
  state = await waitFor(page, (s) => s.battle && s.battle.paused && s.buttons.some((b) => b.name === 'ResumeButton'),
    10, 'the pause window');
  await page.screenshot({ path: join(shots, 'paused.png') });
  // The browser's Back is the back key too: it toggles the pause off again (once half a
  // second has passed, as the game takes one back press per half second).
  await new Promise((r) => setTimeout(r, 600));
  await page.evaluate(() => history.back());
  await waitFor(page, (s) => s.battle && !s.battle.paused, 10, 'Back to resume');

  await page.reload({ waitUntil: 'load' });
  state = await waitFor(page, atMenu, 90, 'the menu after a reload');
  assert.equal(state.gold, charged, 'the reload kept the coins spent');

  // A killed renderer loses nothing that a save had written.
  await page.goto('chrome://crash').catch(() => {});
  await page.close().catch(() => {});
  const again = await openGame(browser, server.url);
  state = await waitFor(again, atMenu, 90, 'the menu in a new tab');
  assert.equal(state.gold, charged, 'a new tab after a killed one has the same coins');
  await again.close();
});

// A phone's back gesture walks the game's screens back, and on the main menu, where there is no quit
// dialog to ask, leaves for the page the player came from, a reload on the way included.
test('Back walks back through the menus and then leaves for the page before the game', async () => {
  const page = await openGame(browser, 'data:text/html,<title>before</title>');
  await page.goto(server.url, { waitUntil: 'load' });
  await waitFor(page, atMenu, 90, 'the main menu');
  await page.reload({ waitUntil: 'load' });
  await waitFor(page, atMenu, 90, 'the main menu after a reload');
  await tapButton(page, 'StartButton', 'MainUIScene');
  const { frame } = await waitFor(page, (s) => s.window === 'LevelChooseUIScene' && s.windowReady, 30, 'the mode choice');
  // The game takes one back press per half second.
  await new Promise((r) => setTimeout(r, 600));
  await page.evaluate(() => history.back());
  const state = await waitFor(page, atMenu, 10, 'Back to the main menu');
  assert.ok(state.frame > frame, 'the same page went on: Back did not load it afresh');
  await new Promise((r) => setTimeout(r, 600));
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => document.title === 'before', { timeout: 10000 });
  await page.close();
});

test('a corrupt store is kept aside, reported in one line, and replaced by defaults', async () => {
  const page = await freshGame();
  const defaultGold = (await query(page)).gold;
  await page.evaluate((key) => localStorage.setItem(key, '{"player_gold": 12, broken'), STORE_KEY);
  page.consoleLines.length = 0;
  await page.reload({ waitUntil: 'load' });
  const state = await waitFor(page, atMenu, 90, 'the menu after the corrupt store');
  assert.equal(state.gold, defaultGold);
  const reports = page.consoleLines.filter((line) => line.includes('are corrupt'));
  assert.equal(reports.length, 1, page.consoleLines.join('\n'));
  const aside = await page.evaluate((key) => Object.keys(localStorage).filter((k) => k.startsWith(key + '.corrupt-'))
    .map((k) => localStorage.getItem(k)), STORE_KEY);
  assert.deepEqual(aside, ['{"player_gold": 12, broken']);
  await page.close();
});

test('coins stored past the 32-bit range or with a fraction are held at the nearest value, not reset', async () => {
  const page = await freshGame();
  for (const [stored, shown] of [['99999999999', 2147483647], ['250.75', 250], ['-1e300', 0]]) {
    await page.evaluate((key, text) => localStorage.setItem(key, `{"player_gold": ${text}}`), STORE_KEY, stored);
    await page.reload({ waitUntil: 'load' });
    const state = await waitFor(page, atMenu, 90, `the menu with ${stored} coins stored`);
    assert.equal(state.gold, shown, stored);
  }
  await page.close();
});

for (const [label, size] of [['9:20', { width: 450, height: 1000 }], ['3:4', { width: 600, height: 800 }]]) {
  test(`at ${label} the menus lay out without overlapping buttons`, async () => {
    const page = await freshGame(size);
    const screens = [['MainUIScene', null], ['LevelChooseUIScene', 'StartButton'], ['DifficultyChooseUIScene', 'Mode501']];
    const faults = [];
    for (const [window, opener] of screens) {
      if (opener) await tapButton(page, opener);
      const state = await waitFor(page, (s) => s.window === window && s.windowReady, 30, window);
      await page.screenshot({ path: join(shots, `${window}-${size.width}x${size.height}.png`) });
      const mine = state.buttons;
      for (const pair of overlapping(mine)) faults.push(`${window}: ${pair} overlap`);
      for (const b of mine) {
        if (b.x < -0.5 || b.y < -0.5 || b.x + b.w > size.width + 0.5 || b.y + b.h > size.height + 0.5) {
          faults.push(`${window}: ${b.name} leaves the screen`);
        }
      }
    }
    assert.deepEqual(faults, []);
    await page.close();
  });
}

// The page as the browser reports it when the tab goes to the background and back.
const setPageHidden = (page, hidden) => page.evaluate((value) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (value ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

test('a hidden page pauses the game: the held dart goes back, sound stops, no frames run, a dart in the air lands once', async () => {
  const page = await freshGame();
  await startMatch(page, 'EasyButton');
  await waitFor(page, canThrow, 90, 'the first throw');
  const client = await page.createCDPSession();
  await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 225, y: 850, id: 1 }] });
  await waitFor(page, (s) => s.battle.holding, 10, 'the dart in the hand');
  await setPageHidden(page, true);
  const hidden = await query(page);
  await new Promise((r) => setTimeout(r, 500));
  const later = await query(page);
  assert.equal(later.frame, hidden.frame, 'no frames while hidden');
  assert.equal(await audioState(page), 'suspended');
  await setPageHidden(page, false);
  const back = await waitFor(page, (s) => s.frame > later.frame + 2, 10, 'frames again');
  assert.equal(back.battle.holding, false, 'the touch ended as cancelled');
  assert.equal(back.battle.dartsInHand, 3, 'and its dart went back to the hand');
  await new Promise((r) => setTimeout(r, 200));
  assert.equal(await audioState(page), 'running', 'sound is back');
  await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await client.detach();

  // Hidden with a dart in the air: it waits there and lands once, scored, when the page is back.
  await swipe(page, 225, 850, 110, { steps: 10 });
  await setPageHidden(page, true);
  await new Promise((r) => setTimeout(r, 800));
  assert.equal((await query(page)).landings, 0, 'nothing lands on a hidden page');
  await setPageHidden(page, false);
  const landed = await waitFor(page, (s) => s.landings === 1, 10, 'the landing on the page shown again');
  assert.equal(landed.battle.playerScore, 501 - landed.lastLanding.points);
  await new Promise((r) => setTimeout(r, 500));
  assert.equal((await query(page)).landings, 1, 'one landing');
  await page.close();
});

// A phone takes the GPU from a page in the background now and then. The match waits while the context
// is gone and goes on once the browser gives it back, drawn in full again, rather than asking for a reload.
test('a lost WebGL context comes back mid-match: the board is drawn again and the next swipe scores', async () => {
  const page = await freshGame({ width: 390, height: 844, ratio: 2 });
  await startMatch(page, 'EasyButton');
  const { screen } = await waitFor(page, canThrow, 90, 'the first throw');
  await page.evaluate(() => {
    window.loseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.loseContext.loseContext();
  });
  const lost = await query(page);
  await new Promise((r) => setTimeout(r, 500));
  assert.equal((await query(page)).frame, lost.frame, 'no frames without a context');
  await page.evaluate(() => window.loseContext.restoreContext());
  await waitFor(page, (s) => s.frame > lost.frame + 5, 20, 'frames on the restored context');
  await swipe(page, screen.x + screen.w / 2, screen.y + screen.h * 0.85, screen.h * 0.11, { steps: 10 });
  const state = await waitFor(page, (s) => s.landings === 1, 30, 'the dart to land');
  assert.equal(state.battle.playerScore, 501 - state.lastLanding.points, 'the landing is scored off 501');
  await new Promise((r) => setTimeout(r, 500));
  assert.equal(await page.evaluate(() => document.getElementById('problem').hidden), true, 'no reload asked for');
  const shot = decodePng(await page.screenshot({ path: join(shots, 'battle-after-context-restored.png') }));
  const shares = colourShares(shot, { x: Math.round(390 * 0.13 * 2), y: Math.round(844 * 0.25 * 2),
    w: Math.round(390 * 0.73 * 2), h: Math.round(844 * 0.33 * 2) });
  for (const [colour, least] of [['red', 0.01], ['green', 0.01], ['cream', 0.05], ['dark', 0.05]]) {
    assert.ok(shares[colour] > least, `the board shows ${colour} again (${(shares[colour] * 100).toFixed(1)}% of it)`);
  }
  // A context that never comes back leaves the player a plain word, not a frozen screen.
  await page.evaluate(() => window.loseContext.loseContext());
  await page.waitForSelector('#problem:not([hidden])', { timeout: 10000 });
  assert.match(await page.$eval('#problem', (element) => element.textContent), /Reload the page/);
  await page.close();
});

test('the canvas follows a rotation, the pixel ratio and a notch, and a landscape page boxes the game', async () => {
  const page = await freshGame();
  const sized = (w, h) => (s) => s.width === w && s.height === h;
  await page.setViewport({ width: 1000, height: 450, deviceScaleFactor: 1, hasTouch: true, isMobile: true });
  let state = await waitFor(page, sized(1000, 450), 20, 'the rotated canvas');
  assert.ok(state.screen.w < 1000 && state.screen.x > 0, `the portrait game sits in the middle: ${JSON.stringify(state.screen)}`);
  for (const b of state.buttons) {
    assert.ok(b.x >= state.screen.x - 0.5 && b.x + b.w <= state.screen.x + state.screen.w + 0.5, `${b.name} stays in the game`);
  }
  await page.setViewport({ width: 450, height: 1000, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  state = await waitFor(page, sized(900, 2000), 20, 'the canvas at twice the pixels');
  assert.deepEqual(state.screen, { x: 0, y: 0, w: 450, h: 1000, safeTop: 0, safeBottom: 0 });

  // A notch, as a phone's browser reports it through env(safe-area-inset-top): the controls keep clear.
  await page.addStyleTag({ content: ':root { --safe-top: 48px; --safe-bottom: 20px; }' });
  await page.setViewport({ width: 450, height: 1001, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  state = await waitFor(page, (s) => s.height === 2002 && s.screen.safeTop === 48, 20, 'the notch');
  assert.equal(state.screen.safeBottom, 20);
  for (const b of state.buttons) assert.ok(b.y >= 48 && b.y + b.h <= 1001 - 20, `${b.name} keeps clear of the notch`);
  await page.close();
});

test('after a first visit the page starts and plays with its server gone', async () => {
  const own = await servePage();
  const page = await openGame(browser, own.url);
  try {
    await waitFor(page, atMenu, 90, 'the main menu online');
    // The service worker has cached every file once it is ready and controls the page.
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
      }
    });
    own.stop();
    await page.reload({ waitUntil: 'load' });
    await waitFor(page, atMenu, 90, 'the main menu offline');
    await tapButton(page, 'StartButton', 'MainUIScene');
    await waitFor(page, (s) => s.window === 'LevelChooseUIScene' && s.windowReady, 30, 'the mode choice offline');
  } finally {
    own.stop();
    await page.close();
  }
});
