// Plays a whole 501 match by touch in headless Chromium, the way a player
// would: PLAY, 501, EASY, then swipes until the match is decided, and the
// result window. Writes screenshots along the way (not a test: a match takes
// minutes). Usage: node tests/web/play_match.mjs [OUTDIR]
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { servePage, launchBrowser, openGame, waitFor, query, tapButton, swipe, canThrow, repository } from './harness.mjs';

const out = process.argv[2] || join(repository, 'build-web', 'match-shots');
mkdirSync(out, { recursive: true });
const server = await servePage();
const browser = await launchBrowser();
try {
  const page = await openGame(browser, server.url);
  await waitFor(page, (s) => s.window === 'MainUIScene' && s.windowReady, 120, 'the main menu');
  await page.screenshot({ path: join(out, '01-menu.png') });
  await tapButton(page, 'StartButton', 'MainUIScene');
  await tapButton(page, 'Mode501', 'LevelChooseUIScene');
  await page.screenshot({ path: join(out, '02-modes.png') });
  await tapButton(page, 'EasyButton', 'DifficultyChooseUIScene');
  let throws = 0;
  for (;;) {
    const state = await waitFor(page, (s) => s.battle && (s.battle.over || canThrow(s)), 180, 'a throw');
    if (state.battle.over) break;
    // Swipes around the one that finds the bull at this size, a little off each time.
    const rise = 95 + Math.round(Math.random() * 30);
    const drift = Math.round((Math.random() - 0.5) * 40);
    await swipe(page, 225, 850, rise, { steps: 10, drift });
    const landed = await waitFor(page, (s) => s.landings > state.landings, 30, 'the landing');
    throws++;
    console.log(`dart ${throws}: ${landed.lastLanding.zone} ${landed.lastLanding.points} -> you ${landed.battle.playerScore}, ` +
      `computer ${landed.battle.npcScore}, round ${landed.battle.round}`);
    if (throws === 1) await page.screenshot({ path: join(out, '03-first-dart.png') });
  }
  const result = await waitFor(page, (s) => s.buttons.some((b) => b.name === 'HomeButton' || b.name === 'RetryButton'),
    60, 'the result window');
  console.log(`match over after ${throws} darts: ${result.battle && result.battle.playerWin ? 'you won' : 'the computer won'}, ` +
    `coins ${result.gold}`);
  await page.screenshot({ path: join(out, '04-result.png') });
} finally {
  await browser.close();
  server.stop();
}
