// The browser build's page in headless Chromium, as a player meets it:
//   1. the page loads and the title is drawn (its first frame timed);
//   2. the title's pixels: the picture is not blank, the Play button is there;
//   3. Play leads through the curtain to the level pages;
//   4. the gear opens the Web settings panel (languages, sound) and the Chinese
//      button turns the title Chinese;
//   5. a reload finds the save file and the language choice kept in the
//      browser's store;
//   6. a level started from the page's address (?--level&1) plays, and its
//      frame time is measured;
//   7. touches: a held finger runs the robot, a tap makes it jump;
//   8. a browser without WebGL or WebAssembly gets a plain message;
//   9. on a slow line the title shows before the music package has come (the
//      server holds it back), silent; the music starts once it arrives;
//  10. a music package that cannot be had leaves the game silent and
//      playable, with one log line and nothing on the screen.
// The sound: the pages keep a browser's autoplay rule (strictAutoplay in
// support.mjs); the first click, and on a touch screen the first touch, must
// start the page's audio with the game's sound in it.
// Screenshots go to OUT (title.png, level-pages.png, level.png, ...); the
// figures to OUT/page-figures.json.
//
//   node tests/web/page-check.mjs BUILD_WEB_FOLDER OUT_FOLDER
// (GRENDIVAR_CHROMIUM: the browser; NODE_PATH: where playwright-core is.)
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { serve, readPng, strictAutoplay } from './support.mjs';

const [webDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
if (!webDir || !outDir) {
  console.error('usage: page-check.mjs BUILD_WEB_FOLDER OUT_FOLDER');
  process.exit(2);
}
// ES modules do not read NODE_PATH; the library is found through it by hand.
const require = createRequire(path.join(process.env.NODE_PATH || '.', 'index.js'));
const { chromium } = require('playwright-core');

// The window of a phone held sideways, as the desktop game opens.
const width = 1280, height = 640;
// Where the title's buttons are in that window: the UI is scaled to 800
// units of height (0.8 here) about the window's centre (content/scenes/Main.json).
const at = (x, y) => ({ x: Math.round(width / 2 + x * 0.8), y: Math.round(height / 2 - y * 0.8) });
const play = at(150, -70);
const gear = { x: Math.round(width - 80 * 0.8), y: Math.round(80 * 0.8) };
const chinese = at(0, -50);

// The slow line of check 9: about what a poor mobile or rural line gives.
const slowBitsPerSecond = 4e6, slowLatencyMs = 150;

const problems = [];
// The page's audio as strictAutoplay counts it; the loudest sample is taken
// since the last look.
const sound = (p) => p.evaluate(() => {
  const ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
  const a = window.grendivarAudio || { calls: 0, peak: 0 };
  const r = { state: ctx ? ctx.state : 'none', calls: a.calls, peak: a.peak };
  a.peak = 0;
  r.text = `audio ${r.state}, ${r.calls} callbacks, peak ${r.peak.toFixed(3)}`;
  return r;
});
const check = (ok, what) => {
  console.log(`page-check: ${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) problems.push(what);
  return ok;
};

const server = await serve(webDir);
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--mute-audio'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
const browser = await chromium.launch({ executablePath: process.env.GRENDIVAR_CHROMIUM, args, headless: true });
const figures = {};
try {
  const context = await browser.newContext({ viewport: { width, height } });
  await context.addInitScript(strictAutoplay);
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  const logged = (text) => lines.some((l) => l.includes(text));
  const waitForLine = async (text, ms) => {
    const until = Date.now() + ms;
    while (!logged(text) && Date.now() < until) await page.waitForTimeout(50);
    return logged(text);
  };
  const shot = async (name) => {
    const file = path.join(outDir, name);
    fs.writeFileSync(file, await page.screenshot());
    return readPng(fs.readFileSync(file));
  };
  const near = (rgb, want, tolerance = 40) => rgb.every((v, i) => Math.abs(v - want[i]) <= tolerance);

  // 1. Load; the first frame.
  await page.goto(`${server.url}/grendivar.html`);
  await page.waitForFunction(() => window.grendivarFirstFrameAt || window.grendivarFailed, null, { timeout: 120000 });
  const failed = await page.evaluate(() => window.grendivarFailed || '');
  if (!check(!failed, `the page starts the game${failed ? ' (' + failed + ')' : ''}`)) throw new Error(failed);
  figures.firstFrameMs = Math.round(await page.evaluate(() => window.grendivarFirstFrameAt));
  figures.bytesLoaded = server.stats.bytesSent;
  check(await waitForLine('GameData.LoadData()', 30000), 'the title scene loads the progress record');
  check(logged('没有游戏进度'), 'a fresh browser has no save yet');
  await page.waitForTimeout(2500);  // the curtain opens
  check(logged('Audio: the sound device is open'), 'the game opens its sound device');
  // The title's music comes in its own package after the title shows; on
  // this fast line it is there long before anyone clicks.
  check(await waitForLine('Audio: the music package has arrived', 30000), 'the music package arrives');
  const silentBefore = await sound(page);
  check(silentBefore.state === 'suspended' && silentBefore.calls === 0,
        `before any click the page's audio waits (${silentBefore.text})`);

  // 2. The title's pixels.
  const title = await shot('title.png');
  check(title.colours() > 200, `the title is drawn (${title.colours()} colours)`);
  const playColour = title.pixel(play.x, play.y);
  const behind = title.pixel(40, height - 40);
  check(!near(playColour, behind, 20), `the Play button stands out at (${play.x}, ${play.y}): ${playColour} on ${behind}`);

  // 3. Play: the curtain, then the level pages (the orange star bar at the
  // top right and the orange dot of the first page, where the title has sky
  // and grass). The click is the page's first: the sound starts with it.
  await page.mouse.click(play.x, play.y);
  await page.waitForTimeout(1000);
  const clicked = await sound(page);
  check(clicked.state === 'running' && clicked.calls > 10 && clicked.peak > 0.02,
        `the first click starts the sound, the title's music in it (${clicked.text})`);
  const orange = [255, 138, 48];
  let pages = null;
  for (let tries = 0; tries < 60; tries++) {
    await page.waitForTimeout(500);
    pages = await shot('level-pages.png');
    if (near(pages.pixel(1100, 50), orange) && near(pages.pixel(592, 598), orange)) break;
  }
  check(near(pages.pixel(1100, 50), orange) && near(pages.pixel(592, 598), orange),
        `Play leads to the level pages (star bar ${pages.pixel(1100, 50)}, page dot ${pages.pixel(592, 598)})`);
  await page.waitForTimeout(1500);  // the curtain is fully open
  pages = await shot('level-pages.png');
  check(pages.colours() > 200, `the level pages are drawn (${pages.colours()} colours)`);
  let changed = 0;
  for (let y = 20; y < height; y += 40)
    for (let x = 20; x < width; x += 40) if (!near(pages.pixel(x, y), title.pixel(x, y), 12)) changed++;
  check(changed > 100, `the level pages are not the title (${changed} of 512 points differ)`);

  // 4. Back on the title (reload), the Web settings panel and the language.
  await page.reload();
  await page.waitForFunction(() => window.grendivarFirstFrameAt, null, { timeout: 120000 });
  await waitForLine('GameData.LoadData() 进度加载完成', 30000);
  await page.waitForTimeout(2500);
  await page.mouse.click(gear.x, gear.y);
  await page.waitForTimeout(800);
  await shot('settings-web.png');
  const savedBefore = await page.evaluate(() => Module.grendivarStore.saved);
  await page.mouse.click(chinese.x, chinese.y);
  // The choice is written, then copied into the browser's store.
  await page.waitForFunction((n) => Module.grendivarStore.saved > n && !Module.grendivarStore.busy, savedBefore,
                             { timeout: 15000 }).catch(() => {});
  check(await page.evaluate((n) => Module.grendivarStore.saved > n, savedBefore),
        'the language choice is copied into the browser store');
  await page.waitForTimeout(1500);
  // (the title is built again in the new language, without the panel)
  const zh = await shot('title-chinese.png');
  // The name on the banner is drawn with the Chinese font now.
  let redrawn = 0;
  for (let y = 70; y < 136; y += 2)
    for (let x = 380; x < 900; x += 2) if (!near(zh.pixel(x, y), title.pixel(x, y), 30)) redrawn++;
  check(redrawn > 200, `the Chinese button changes the title's font (${redrawn} banner points differ)`);

  // 5. Reload: the save and the choice are still there.
  lines.length = 0;
  await page.reload();
  await page.waitForFunction(() => window.grendivarFirstFrameAt, null, { timeout: 120000 });
  check(await waitForLine('GameData.LoadData()', 30000) && logged('进度加载完成'),
        'after a reload the save file is found in the browser store');
  await page.waitForTimeout(2500);
  const again = await shot('title-after-reload.png');
  // The banner's name as the Chinese font drew it before the reload (the rest
  // of the title moves: clouds drift, the robot idles).
  let same = 0, total = 0;
  for (let y = 70; y < 136; y += 2)
    for (let x = 380; x < 900; x += 2, total++) if (near(again.pixel(x, y), zh.pixel(x, y), 8)) same++;
  check(same > total * 0.97, `after a reload the title is in the chosen language (${same} of ${total} banner points as before)`);
  check(lines.some((l) => /LanguageID:1\b/.test(l)) && lines.some((l) => l.includes('zh-Hans texts use')),
        'after a reload the game reads the stored language (LanguageID 1) and draws Chinese');

  // 6. A level from the page's address, and its frame time.
  const levelPage = await context.newPage();
  // How long each animation frame's work takes (the game's frame: input,
  // steps, drawing calls), apart from the browser's own pace.
  await levelPage.addInitScript(() => {
    const raf = window.requestAnimationFrame.bind(window);
    window.grendivarFrameWork = [];
    window.requestAnimationFrame = (cb) => raf((t) => {
      const start = performance.now();
      cb(t);
      window.grendivarFrameWork.push(performance.now() - start);
    });
  });
  const levelLines = [];
  levelPage.on('console', (m) => levelLines.push(m.text()));
  await levelPage.goto(`${server.url}/grendivar.html?--level&1`);
  await levelPage.waitForFunction(() => window.grendivarFirstFrameAt || window.grendivarFailed, null, { timeout: 120000 });
  await levelPage.waitForTimeout(4000);
  fs.writeFileSync(path.join(outDir, 'level.png'), await levelPage.screenshot());
  const level = readPng(fs.readFileSync(path.join(outDir, 'level.png')));
  check(level.colours() > 200, `level 1 is drawn (${level.colours()} colours)`);
  // The level's name pill reads "关卡 1" (the language kept) where the
  // title has sky.
  const pill = level.pixel(60, 92);
  check(!near(pill, title.pixel(60, 92), 20), `the address ?--level&1 starts level 1 (its name pill: ${pill})`);
  figures.levelFrameMs = await levelPage.evaluate(() => new Promise((resolve) => {
    const times = [];
    const tick = (t) => {
      times.push(t);
      if (times.length < 121) requestAnimationFrame(tick);
      else resolve((times[times.length - 1] - times[0]) / (times.length - 1));
    };
    requestAnimationFrame(tick);
  }));
  figures.levelFrameMs = Math.round(figures.levelFrameMs * 10) / 10;
  figures.levelFrameWorkMs = await levelPage.evaluate(() => {
    const w = window.grendivarFrameWork.slice(-120).sort((a, b) => a - b);
    return Math.round(w[Math.floor(w.length / 2)] * 10) / 10;
  });
  // The first frame's work (the scene built), and the longest after it in
  // the level's first seconds (the frame its music starts in, when a piece
  // was decoded whole).
  const startWork = await levelPage.evaluate(() => window.grendivarFrameWork.slice(0, 300));
  figures.levelFirstFrameWorkMs = Math.round(startWork[0] * 10) / 10;
  figures.levelLongestFrameWorkMs = Math.round(Math.max(...startWork.slice(1)) * 10) / 10;

  // 7. Real touches on a touch screen: a finger held on the left half and
  // pushed right shows the joystick under it and runs the robot; a tap on
  // the jump button makes it jump.
  const touchContext = await browser.newContext({ viewport: { width, height }, hasTouch: true });
  await touchContext.addInitScript(strictAutoplay);
  const touchPage = await touchContext.newPage();
  await touchPage.goto(`${server.url}/grendivar.html?--level&1`);
  await touchPage.waitForFunction(() => window.grendivarFirstFrameAt || window.grendivarFailed, null, { timeout: 120000 });
  await touchPage.waitForTimeout(4000);
  const cdp = await touchContext.newCDPSession(touchPage);
  const finger = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] });
  const still = readPng(await touchPage.screenshot());
  await finger('touchStart', 260, 470);
  for (let i = 1; i <= 10; i++) {
    await finger('touchMove', 260 + i * 10, 470);
    await touchPage.waitForTimeout(30);
  }
  await touchPage.waitForTimeout(1500);
  fs.writeFileSync(path.join(outDir, 'level-touch.png'), await touchPage.screenshot());
  const held = readPng(fs.readFileSync(path.join(outDir, 'level-touch.png')));
  const touching = await sound(touchPage);
  await finger('touchEnd');
  await touchPage.waitForTimeout(1000);
  const touched = await sound(touchPage);
  check(touching.state === 'suspended' && touched.state === 'running' && touched.peak > 0.02,
        `the first touch starts the sound as it ends (while held: ${touching.text}; after: ${touched.text})`);
  let around = 0;
  for (let y = 420; y < 520; y += 4)
    for (let x = 210; x < 310; x += 4) if (!near(held.pixel(x, y), still.pixel(x, y), 30)) around++;
  check(around > 60, `a held touch shows the joystick under the finger (${around} of 625 points changed)`);
  // The robot starts at about (160, 410): its place is empty once it has run.
  let left = 0;
  for (let y = 380; y < 446; y += 3)
    for (let x = 136; x < 186; x += 3) if (!near(held.pixel(x, y), still.pixel(x, y), 30)) left++;
  check(left > 60, `the touch runs the robot away from its start (${left} of 374 points changed)`);
  // A tap on the jump button, a second finger's worth: the robot leaves the ground.
  await touchPage.waitForTimeout(500);
  const standing = readPng(await touchPage.screenshot());
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 1040, y: 560, id: 2 }] });
  await touchPage.waitForTimeout(60);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await touchPage.waitForTimeout(250);
  fs.writeFileSync(path.join(outDir, 'level-jump.png'), await touchPage.screenshot());
  const jumping = readPng(fs.readFileSync(path.join(outDir, 'level-jump.png')));
  let moved = 0;
  for (let y = 200; y < 460; y += 4)
    for (let x = 300; x < 800; x += 4) if (!near(jumping.pixel(x, y), standing.pixel(x, y), 30)) moved++;
  check(moved > 80, `a tap on the jump button makes the robot jump (${moved} points changed)`);
  await touchContext.close();

  // 8. A browser without WebGL or WebAssembly gets a plain message, not a
  // blank page.
  for (const [missing, word, hide] of [
    ['webgl', 'WebGL', () => { delete window.WebGLRenderingContext; }],
    ['wasm', 'WebAssembly', () => { delete window.WebAssembly; }],
  ]) {
    const bare = await browser.newContext({ viewport: { width, height } });
    const p = await bare.newPage();
    await p.addInitScript(hide);
    await p.goto(`${server.url}/grendivar.html`);
    await p.waitForFunction(() => window.grendivarFailed || window.grendivarFirstFrameAt, null, { timeout: 30000 })
      .catch(() => {});
    const text = await p.evaluate(() => document.getElementById('status').textContent);
    // The picture is for people; the check is the message. A page that
    // never made a drawing context can refuse a capture on a busy machine.
    try {
      fs.writeFileSync(path.join(outDir, `no-${missing}.png`), await p.screenshot({ timeout: 15000 }));
    } catch (e) {
      console.log(`page-check: note: no picture of the page without ${word}: ${String(e).split('\n')[0]}`);
    }
    check(text.includes(word) && (await p.evaluate(() => !window.grendivarFirstFrameAt)),
          `without ${word} the page says so: "${text}"`);
    await bare.close();
  }
  fs.writeFileSync(path.join(outDir, 'page-log.txt'), lines.join('\n') + '\n');

  // 9. A slow line, and the music package held back by the server until the
  // title has shown: what a player waits for before the title is the game
  // and its first package alone; meanwhile the title is silent (one line),
  // and the music starts once the package arrives.
  const musicData = 'grendivar-music.data';
  const slowLine = await browser.newContext({ viewport: { width, height } });
  await slowLine.addInitScript(strictAutoplay);
  const slowPage = await slowLine.newPage();
  const slowLines = [];
  slowPage.on('console', (m) => slowLines.push(m.text()));
  slowPage.on('pageerror', (e) => slowLines.push('page error: ' + e.message));
  const slowCount = (text) => slowLines.filter((l) => l.includes(text)).length;
  const slowCdp = await slowLine.newCDPSession(slowPage);
  await slowCdp.send('Network.enable');
  await slowCdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: slowLatencyMs, downloadThroughput: slowBitsPerSecond / 8, uploadThroughput: 1e6 / 8 });
  const askedBefore = server.stats.asked[musicData] || 0;
  const releaseMusic = server.hold(musicData);
  const sentBefore = server.stats.bytesSent;
  await slowPage.goto(`${server.url}/grendivar.html`);
  await slowPage.waitForFunction(() => window.grendivarFirstFrameAt || window.grendivarFailed, null, { timeout: 300000 });
  figures.slowLineFirstFrameMs = Math.round(await slowPage.evaluate(() => window.grendivarFirstFrameAt));
  figures.slowLineBytesBeforeTitle = server.stats.bytesSent - sentBefore;
  console.log(`page-check: note: on a ${slowBitsPerSecond / 1e6} Mbit/s line the title shows after ` +
              `${(figures.slowLineFirstFrameMs / 1000).toFixed(1)} s`);
  for (let i = 0; i < 100 && (server.stats.asked[musicData] || 0) === askedBefore; i++) await slowPage.waitForTimeout(50);
  check((server.stats.asked[musicData] || 0) > askedBefore && !slowCount('music package has arrived'),
        'on a slow line the title shows while the music package is still on its way');
  await slowPage.waitForTimeout(3000);  // the curtain opens
  const slowTitle = readPng(await slowPage.screenshot());
  check(slowTitle.colours() > 200, `the title is drawn without its music (${slowTitle.colours()} colours)`);
  await slowPage.mouse.click(40, height - 40);  // nothing there: the audio starts, no button sounds
  await slowPage.waitForTimeout(1000);
  const waiting = await sound(slowPage);
  check(waiting.state === 'running' && waiting.peak < 0.005,
        `until the music comes the title is silent (${waiting.text})`);
  check(slowCount("Audio: the sound 'audio/music/title' is not here yet") === 1 && !slowCount('is not played'),
        'the title\'s missing piece is one line, not a warning');
  const released = Date.now();
  releaseMusic();
  const arrived = await (async () => {
    for (let i = 0; i < 1200 && !slowCount('Audio: the music package has arrived'); i++) await slowPage.waitForTimeout(100);
    return slowCount('Audio: the music package has arrived') === 1;
  })();
  figures.slowLineMusicMs = Date.now() - released;
  check(arrived, `the music package arrives once let go (after ${(figures.slowLineMusicMs / 1000).toFixed(1)} s)`);
  await sound(slowPage);
  await slowPage.waitForTimeout(1500);
  const playing = await sound(slowPage);
  check(playing.peak > 0.02, `the title's music starts when its package arrives (${playing.text})`);
  fs.writeFileSync(path.join(outDir, 'page-log-slow-line.txt'), slowLines.join('\n') + '\n');
  await slowLine.close();

  // 10. A music package the server will not give: one line in the log, and
  // the game goes on silent: no message over it, the title drawn.
  server.refuse(musicData, 404);
  const lost = await browser.newContext({ viewport: { width, height } });
  const lostPage = await lost.newPage();
  const lostLines = [];
  lostPage.on('console', (m) => lostLines.push(m.text()));
  lostPage.on('pageerror', (e) => lostLines.push('page error: ' + e.message));
  await lostPage.goto(`${server.url}/grendivar.html`);
  await lostPage.waitForFunction(() => window.grendivarFirstFrameAt || window.grendivarFailed, null, { timeout: 120000 });
  await lostPage.waitForTimeout(3500);
  const lostShot = readPng(await lostPage.screenshot());
  const lostState = await lostPage.evaluate(() => ({
    failed: window.grendivarFailed || '', cover: document.getElementById('cover').style.display }));
  const lostLine = lostLines.filter((l) => l.includes('music package did not arrive'));
  check(lostLine.length === 1 && lostLine[0].includes('HTTP 404') && !lostLines.some((l) => /is not played|page error/.test(l)),
        `a lost music package is one log line (${lostLine.join(' | ') || 'none'})`);
  check(!lostState.failed && lostState.cover === 'none' && lostShot.colours() > 200,
        `without its music the game plays on, nothing shown over it (${lostShot.colours()} colours, cover ${lostState.cover})`);
  server.refuse(musicData, 0);
  await lost.close();
} catch (e) {
  problems.push(String(e && e.stack || e));
  console.error('page-check: ' + (e && e.stack || e));
} finally {
  await browser.close();
  await server.close();
}
fs.writeFileSync(path.join(outDir, 'page-figures.json'), JSON.stringify(figures, null, 2) + '\n');
console.log('page-check: figures ' + JSON.stringify(figures));
if (problems.length) {
  console.error(`page-check: ${problems.length} check(s) failed`);
  process.exit(1);
}
console.log('page-check: all checks passed');
