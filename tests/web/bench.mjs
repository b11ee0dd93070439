// The browser build's budgets, measured (never asserted): the download
// compressed as the server sends it, page load to the first frame and to the
// main menu, and the menu's and the 501 battle's frames (camera at rest and moving) as ratios to
// the reference layer of bench/reference_layer.h drawn on the page's own context, in headless
// Chromium on SwiftShader.
// Usage (after scripts/build-web.sh): node tests/web/bench.mjs [--runs N] [--size WxH] [--ratio R]
//   [--every N] [--menu-seconds S] [--battle-seconds S]
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { servePage, launchBrowser, openGame, waitFor, query, tapButton, swipe, canThrow, pageDir } from './harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const runs = Number(option('--runs', 3));
const [width, height] = option('--size', '450x1000').split('x').map(Number);
const ratio = Number(option('--ratio', 1));
const every = Number(option('--every', 8));
const menuSeconds = Number(option('--menu-seconds', 15));
const battleSeconds = Number(option('--battle-seconds', 40));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function downloadSizes() {
  const sizes = {};
  for (const name of ['darts.wasm', 'darts.data', 'darts.js', 'index.html', 'page.js', 'page.css']) {
    const bytes = readFileSync(join(pageDir, name));
    sizes[name] = { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  }
  return sizes;
}

// Frames as the page's benchmark hook times them (app/web/bench_hook.h): for `seconds`, every
// `every`th animation frame is the reference layer on the page's own context at the canvas's size,
// each frame waited for; `during` plays meanwhile. The ratios are as the desktop's: a kind's mean
// over the reference's median.
async function benchFrames(page, seconds, during = async () => {}) {
  await page.evaluate((n) => { window.darts.resetFrameTiming(); window.darts.bench.start(n); }, every);
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    await during(end);
    await new Promise((r) => setTimeout(r, 100));
  }
  const results = await page.evaluate(() => { const r = window.darts.bench.results(); window.darts.bench.stop(); return r; });
  const state = await query(page);
  results.workMs = state.meanFrameMs;
  results.landings = state.landings;
  for (const measure of ['interval', 'drawn']) {
    const reference = results.reference[measure].medianMs;
    for (const kind of ['menu', 'resting', 'moving']) {
      const times = results[kind][measure];
      if (times.frames > 0) times.ratio = times.meanMs / reference;
    }
  }
  return results;
}

// Throws the player's darts by touch (as tests/web/play_match.mjs), for frames of darts flying,
// the round-end close-up and the computer's turn; hand-stepped swipe frames are not timed.
async function throwWhileTime(page, end) {
  const state = await query(page);
  if (!canThrow(state) || state.battle.over) return;
  const b = state.battle;
  const s = state.screen;
  await swipe(page, s.x + s.w / 2, s.y + 0.85 * s.h, (0.095 + Math.random() * 0.03) * s.h,
    { steps: 10, drift: (Math.random() - 0.5) * 0.09 * s.w });
  await waitFor(page, (t) => !t.battle || t.battle.over || t.battle.dartsInHand < b.dartsInHand ||
    t.battle.turn !== 'Player', Math.min(10, Math.max(1, (end - Date.now()) / 1000)), 'the dart to leave').catch(() => {});
}

const sizes = downloadSizes();
const server = await servePage();
const loads = [];
try {
  for (let run = 0; run < runs; run++) {
    // A fresh browser each run: nothing comes from a cache.
    const browser = await launchBrowser();
    try {
      const page = await openGame(browser, server.url, { width, height, ratio });
      const menu = await waitFor(page, (s) => s.window === 'MainUIScene' && s.windowReady, 120, 'the main menu');
      const menuFrames = await benchFrames(page, menuSeconds);
      await tapButton(page, 'StartButton', 'MainUIScene');
      await tapButton(page, 'Mode501', 'LevelChooseUIScene');
      await tapButton(page, 'EasyButton', 'DifficultyChooseUIScene');
      // From the opening on, as bench/render.cpp's battle.
      await waitFor(page, (s) => s.battle, 120, 'the battle');
      const battle = await benchFrames(page, battleSeconds, (end) => throwWhileTime(page, end));
      loads.push({ firstFrameMs: menu.firstFrameMs, menuReadyMs: menu.menuReadyMs, menuFrames, battle });
    } finally {
      await browser.close();
    }
  }
} finally {
  server.stop();
}

const total = sizes['darts.wasm'].gzip + sizes['darts.data'].gzip;
const kb = (n) => (n / 1024).toFixed(0) + ' KB';
console.log(`Download, gzip -9: darts.wasm ${kb(sizes['darts.wasm'].gzip)} (${kb(sizes['darts.wasm'].raw)} raw), ` +
  `darts.data ${kb(sizes['darts.data'].gzip)} (${kb(sizes['darts.data'].raw)} raw), darts.js ${kb(sizes['darts.js'].gzip)}; ` +
  `wasm + data ${(total / 1048576).toFixed(2)} MB of a 4 MB budget`);
// The median over the runs, of those runs that saw such frames; `spread` adds the lowest and highest.
const pick = (f, digits = 1, spread = false) => {
  const values = loads.map(f).filter((v) => v !== undefined);
  if (!values.length) return '-';
  const text = median(values).toFixed(digits);
  return spread && values.length > 1 ?
    `${text} (${Math.min(...values).toFixed(digits)}-${Math.max(...values).toFixed(digits)})` : text;
};
console.log(`Page ${width}x${height} CSS pixels at pixel ratio ${ratio}, median of ${runs} cold loads:`);
console.log(`  navigation to first game frame ${pick((l) => l.firstFrameMs)} ms, to the main menu ready ${pick((l) => l.menuReadyMs)} ms`);
console.log(`  reference layer (every ${every}th frame) ${pick((l) => l.menuFrames.reference.interval.medianMs)} ms beside ` +
  `the menu, ${pick((l) => l.battle.reference.interval.medianMs)} ms beside the battle ` +
  `(GL work alone ${pick((l) => l.menuFrames.reference.drawn.medianMs)} and ${pick((l) => l.battle.reference.drawn.medianMs)} ms)`);
for (const [label, f] of [['menu frame', (l) => l.menuFrames.menu], ['501 battle, camera at rest', (l) => l.battle.resting],
  ['501 battle, camera moving', (l) => l.battle.moving]]) {
  console.log(`  ${label}: ${pick((l) => f(l).interval.ratio, 2, true)} x the reference layer, ${pick((l) => f(l).interval.meanMs)} ms ` +
    `(GL work alone ${pick((l) => f(l).drawn.ratio, 2, true)} x), ${loads.reduce((n, l) => n + f(l).interval.frames, 0)} frames; ` +
    `${pick((l) => f(l).drawCalls, 0)} draw calls, ${pick((l) => f(l).triangles, 0)} triangles, ` +
    `${pick((l) => f(l).stillItems, 0)} meshes from the still picture`);
}
console.log(`  game work per frame: menu ${pick((l) => l.menuFrames.workMs)} ms, battle ${pick((l) => l.battle.workMs)} ms; ` +
  `darts landed in the battle ${pick((l) => l.battle.landings, 0)}`);
console.log(JSON.stringify({ sizes, loads }));
