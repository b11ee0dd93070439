// The browser build's budgets, measured (never asserted): the download
// compressed as the server sends it, page load to the first frame and to the
// main menu, and the battle's frame time, in headless Chromium on SwiftShader.
// Usage (after scripts/build-web.sh): node tests/web/bench.mjs [--runs N] [--size WxH]
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { servePage, launchBrowser, openGame, waitFor, query, tapButton, pageDir } from './harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const runs = Number(option('--runs', 3));
const [width, height] = option('--size', '450x1000').split('x').map(Number);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function downloadSizes() {
  const sizes = {};
  for (const name of ['darts.wasm', 'darts.data', 'darts.js', 'index.html', 'page.js', 'page.css']) {
    const bytes = readFileSync(join(pageDir, name));
    sizes[name] = { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  }
  return sizes;
}

// Animation-frame intervals in the page over `seconds`, and the game's own work per frame.
async function frameTimes(page, seconds) {
  await page.evaluate(() => window.darts.resetFrameTiming());
  const intervals = await page.evaluate((ms) => new Promise((resolve) => {
    const times = [];
    const end = performance.now() + ms;
    const tick = (t) => {
      times.push(t);
      if (t < end) requestAnimationFrame(tick); else resolve(times.slice(1).map((x, i) => x - times[i]));
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
  const state = await query(page);
  return { frameMs: intervals.reduce((a, b) => a + b, 0) / intervals.length, workMs: state.meanFrameMs,
    slowestMs: Math.max(...intervals) };
}

const sizes = downloadSizes();
const server = await servePage();
const loads = [];
try {
  for (let run = 0; run < runs; run++) {
    // A fresh browser each run: nothing comes from a cache.
    const browser = await launchBrowser();
    try {
      const page = await openGame(browser, server.url, { width, height });
      const menu = await waitFor(page, (s) => s.window === 'MainUIScene' && s.windowReady, 120, 'the main menu');
      const menuFrames = await frameTimes(page, 3);
      await tapButton(page, 'StartButton', 'MainUIScene');
      await tapButton(page, 'Mode501', 'LevelChooseUIScene');
      await tapButton(page, 'EasyButton', 'DifficultyChooseUIScene');
      await waitFor(page, (s) => s.battle && s.battle.started && s.battle.canShoot, 120, 'the battle');
      const battle = await frameTimes(page, 5);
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
const pick = (f) => median(loads.map(f)).toFixed(1);
console.log(`Page ${width}x${height}, median of ${runs} cold loads:`);
console.log(`  navigation to first game frame ${pick((l) => l.firstFrameMs)} ms, to the main menu ready ${pick((l) => l.menuReadyMs)} ms`);
console.log(`  menu frame ${pick((l) => l.menuFrames.frameMs)} ms (game work ${pick((l) => l.menuFrames.workMs)} ms)`);
console.log(`  501 battle frame ${pick((l) => l.battle.frameMs)} ms, slowest ${pick((l) => l.battle.slowestMs)} ms ` +
  `(game work ${pick((l) => l.battle.workMs)} ms)`);
console.log(JSON.stringify({ sizes, loads }));
