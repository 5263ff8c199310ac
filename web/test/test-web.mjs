// The browser test of the web build (run by scripts/test-web): serves web/dist on 127.0.0.1 and
// drives Debian's Chromium headless, as a phone (touch, 390x844 CSS pixels at 2x):
//   1. a first visit shows the privacy notice; a tap accepts it and level 1 of the Forest starts;
//   2. level 1 is played by taps until it ends completed (a run lost to a stall may be retried);
//   3. the saved entries in localStorage decode with the native profile's reader;
//   4. a reload finds the profile kept: no privacy notice, the same saved progress;
//   5. a generation switch removed or set one below the entries loses nothing of the profile;
//   6. a WebGL context lost mid-run and restored: the game is drawn again, the run paused, not lost;
//   7. with the server stopped and the browser offline, a reload still starts and plays level 1;
//   8. a localStorage full before the load: the stored profile plays, a small notice tells that
//      progress is not being saved, nothing stored is lost;
//   9. the privacy notice and the main menu in English, Russian and Ukrainian, drawn with the
//      build's cut-down fonts, with no character missing from them;
//  10. five first visits: the bytes over the wire (brotli where the browser takes it) against the
//      0.8 MB target, the time to the first drawn frame against 0.8 s (reported, not asserted:
//      timing belongs to benchmarks, not to pass or fail);
//  11. a profile played on the native build carried into the page through Settings → Restore and
//      the file picker (a truncated, a bit-flipped and a newer-version file refused first, the
//      profile unchanged), played on there, downloaded by Settings → Back up and restored on the
//      native build, every value equal at each crossing (run before 9; needs a native build).
// Before the browser, the wasm build (for node) and the native build play the same runs headless
// and must report the same figures; without a native build that check is SKIPPED (and fails when
// PELLIX_WEB_REQUIRE_ALL is set, as .ci/run does). Writes docs/screenshots/web-*.png. The last
// line is "test-web: N passed, N failed" (", N skipped"); exit status 0 when every check passed.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const shots = join(root, 'docs', 'screenshots');
const work = mkdtempSync(join(tmpdir(), 'pellix-web-'));
const chromiumPath = process.env.PELLIX_CHROMIUM || '/usr/bin/chromium';
const REFERENCE = { width: 1080, height: 1920 }; // the canvas's reference pixels
const ASPECT = 540 / 960;                        // the portrait picture inside the page
const PLAY_POINT = { x: 540, y: 1000 };          // where a player taps to stack (and where level 1's message card has its OK)
const ACCEPT_POINT = { x: 540, y: 1290 };        // Transfer/PrivacyWindow/ConfirmButton
const POLICY_POINT = { x: 540, y: 1465 };        // Transfer/PrivacyWindow/PolicyButton
const TAP_INTERVAL_MS = 400;                     // a brisk rhythm wins level 1
const LEVEL_TIMEOUT_MS = 150000;

let failures = 0;
let passes = 0;
const skipped = [];
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
  else passes++;
  return ok;
}
function skip(what) {
  console.log('SKIP ' + what);
  skipped.push(what);
}

// The server counts what it sends: every body byte of every request, the service worker's too.
const served = [];
function startServer() {
  const server = spawn('python3', [join(root, 'web', 'tools', 'serve.py'), '--port', '0', '--log-bytes'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let pending = '';
    let url = null;
    server.stdout.on('data', (d) => {
      pending += d.toString();
      const lines = pending.split('\n');
      pending = lines.pop();
      for (const line of lines) {
        const m = /^served (\S+) (\d+) (\d+) (\S+)$/.exec(line);
        if (m) served.push({ path: m[1], status: +m[2], bytes: +m[3], encoding: m[4] });
        else if (!url && line.startsWith('http')) resolve({ server, url: (url = line.trim()) });
      }
    });
    server.once('exit', (code) => reject(new Error('serve.py ended with ' + code)));
  });
}

// A page's console as a list of lines, with waiting for a line that matches.
function watchConsole(page) {
  const lines = [];
  const waiters = [];
  const levels = [];
  page.on('console', (m) => {
    const text = m.text();
    lines.push(text);
    levels.push(m.type());
    if (process.env.PELLIX_WEB_VERBOSE) console.log('  | ' + text);
    for (const w of waiters.slice()) {
      if (w.test(text)) {
        waiters.splice(waiters.indexOf(w), 1);
        w.resolve(text);
      }
    }
  });
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  return {
    lines,
    levels,
    since: (mark) => lines.slice(mark),
    mark: () => lines.length,
    waitFor(pattern, timeout, from = 0) {
      const hit = lines.slice(from).find((l) => pattern.test(l));
      if (hit) return Promise.resolve(hit);
      return new Promise((resolve, reject) => {
        const w = { test: (t) => pattern.test(t), resolve };
        waiters.push(w);
        setTimeout(() => {
          const i = waiters.indexOf(w);
          if (i >= 0) waiters.splice(i, 1);
          reject(new Error('no console line like ' + pattern + ' within ' + timeout + ' ms'));
        }, timeout);
      });
    },
  };
}

// Reference canvas pixels (1080x1920, origin top-left) -> CSS pixels of the page.
async function toPage(page, point) {
  const size = await page.evaluate(() => ({ w: window.innerWidth, h: window.innerHeight }));
  let w = size.w, h = w / ASPECT;
  if (h > size.h) { h = size.h; w = h * ASPECT; }
  const left = (size.w - w) / 2, top = (size.h - h) / 2;
  return { x: left + (point.x / REFERENCE.width) * w, y: top + (point.y / REFERENCE.height) * h };
}

async function tap(page, point) {
  const p = await toPage(page, point);
  await page.touchscreen.tap(p.x, p.y);
}

async function firstFrame(page, log) {
  await page.waitForFunction(() => window.pellixFirstFrameMs || window.pellixFailure, null, { timeout: 60000 });
  const failure = await page.evaluate(() => window.pellixFailure);
  if (failure) throw new Error('the page reports: ' + failure);
  return page.evaluate(() => window.pellixFirstFrameMs);
}

// Taps the brisk rhythm until a run ends completed, or MAX_RUNS runs have ended; returns the game's
// figures then (window.pellixStats, as --stats prints them, runsPlayed added). A lost run ends on
// the level's result screen, which taps in the rhythm do not answer: the level is opened again at
// retryUrl (a stall of the loaded test machine can lose a run).
const MAX_RUNS = 3;
async function playLevel(page, shot, retryUrl) {
  const started = Date.now();
  let before = await page.evaluate(() => window.pellixStats());
  let lost = 0;
  let shotTaken = false;
  while (Date.now() - started < LEVEL_TIMEOUT_MS) {
    const stats = await page.evaluate(() => window.pellixStats());
    if (stats.levelsCompleted > before.levelsCompleted) {
      stats.runsPlayed = lost + stats.runsEnded - before.runsEnded;
      return stats;
    }
    if (stats.runsEnded > before.runsEnded) {
      lost += stats.runsEnded - before.runsEnded;
      if (lost >= MAX_RUNS) {
        stats.runsPlayed = lost;
        return stats;
      }
      await page.goto(retryUrl, { waitUntil: 'load' });
      await page.waitForFunction(() => window.pellixFirstFrameMs || window.pellixFailure, null, { timeout: 60000 });
      before = await page.evaluate(() => window.pellixStats());
      continue;
    }
    await tap(page, PLAY_POINT);
    if (!shotTaken && Date.now() - started > 6000) {
      await page.screenshot({ path: shot });
      shotTaken = true;
    }
    await page.waitForTimeout(TAP_INTERVAL_MS);
  }
  return null;
}

async function dumpStorage(page) {
  return page.evaluate(() => {
    const all = {};
    for (let i = 0; i < localStorage.length; i++) {
      const k = localStorage.key(i);
      all[k] = localStorage.getItem(k);
    }
    return all;
  });
}

function readProfile(dump, name) {
  const file = join(work, name + '.json');
  writeFileSync(file, JSON.stringify(dump));
  let out;
  try {
    out = execFileSync('python3', [join(here, 'read-local-storage.py'), file, '--json'], { encoding: 'utf8' });
  } catch (e) {
    out = e.stdout || '{}';
  }
  return JSON.parse(out);
}

async function downloadSize(page) {
  return page.evaluate(() => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return entries.map((e) => ({ name: e.name, encoded: e.encodedBodySize, decoded: e.decodedBodySize }));
  });
}

// How many colours a screenshot shows (a sample of its pixels), decoded by the page itself: a
// blank canvas has one or two, a drawn scene or menu dozens.
async function shownColours(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 7) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  }, png.toString('base64'));
}

// The colours of a screenshot at CSS points [{x, y}] (the screenshot's pixels are the page's at
// the device's pixel ratio).
async function coloursAt(page, png, points, ratio) {
  return page.evaluate(async ([b64, pts, r]) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return pts.map((p) => Array.from(g.getImageData(Math.round(p.x * r), Math.round(p.y * r), 1, 1).data.slice(0, 3)));
  }, [png.toString('base64'), points, ratio]);
}
const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 6);

// Fills the origin's localStorage to its quota with entries of our own (pellix-test/fill/N).
async function fillStorage(page) {
  return page.evaluate(() => {
    let n = 0;
    for (let size = 1 << 20; size >= 1; size >>= 1) {
      const chunk = 'x'.repeat(size);
      for (;;) {
        try {
          localStorage.setItem('pellix-test/fill/' + n, chunk);
          n++;
        } catch (e) {
          break;
        }
      }
    }
    let refused = false;
    try { localStorage.setItem('pellix-test/probe', 'xx'); } catch (e) { refused = true; }
    return { entries: n, refused };
  });
}

async function emptyFill(page) {
  await page.evaluate(() => {
    for (let i = localStorage.length - 1; i >= 0; i--) {
      const k = localStorage.key(i);
      if (k && k.startsWith('pellix-test/')) localStorage.removeItem(k);
    }
  });
}

const PHONE = {
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/150.0 Mobile Safari/537.36',
};

const median = (xs) => { const v = [...xs].sort((a, b) => a - b); return v.length ? v[Math.floor(v.length / 2)] : 0; };

// The wasm build and the native one play the same scripted level and the same autoplayed
// endless runs headless: their figures must be identical (frame timings aside). This catches code
// the web compiler gets wrong, which the browser would show only as a strange run.
// The native build the checks that need one run: PELLIX_NATIVE_EXE, else a release or test build
// of this tree. Null (the check failed or skipped, as what says) when there is none.
function nativeBuild(what) {
  if (process.env.PELLIX_NATIVE_EXE && !existsSync(process.env.PELLIX_NATIVE_EXE)) {
    check(false, what + ': PELLIX_NATIVE_EXE=' + process.env.PELLIX_NATIVE_EXE + ' does not exist');
    return null;
  }
  const candidates = [process.env.PELLIX_NATIVE_EXE, join(root, 'build', 'release', 'pellix'), join(root, 'build', 'test', 'pellix')];
  const native = candidates.find((p) => p && existsSync(p));
  if (!native) skip(what + ': no native build (set PELLIX_NATIVE_EXE, or run scripts/play or scripts/test first)');
  return native || null;
}

function compareWithNative() {
  const webBuild = process.env.PELLIX_WEB_BUILD || join(root, 'build', 'web');
  const native = nativeBuild('the wasm build against the native one');
  if (!native) return;
  const taps = join(work, 'taps.txt');
  let text = '';
  for (let t = 1.0; t < 26.0; t += 0.4) text += 'at ' + t.toFixed(2) + ' tap 540 1500\n';
  writeFileSync(taps, text);
  const runs = [
    ['--play', 'level:Forest:0', '--script', taps, '--seconds', '26'],
    ['--play', 'endless:Forest', '--autoplay', '--seconds', '120'],
    ['--play', 'endless:Castle', '--autoplay', '--seconds', '120'],
  ];
  for (const args of runs) {
    const common = ['--headless', '--seed', '3', '--stats', ...args];
    const figures = (cmd, argv) => {
      const profile = mkdtempSync(join(work, 'profile-'));
      const out = execFileSync(cmd, [...argv, ...common, '--profile', profile], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
      const stats = JSON.parse(out.trim().split('\n').pop());
      for (const k of ['wall_seconds', 'frame_us_mean', 'frame_us_p99', 'first_frame_ms', 'rss_peak_kb']) delete stats[k];
      return JSON.stringify(stats);
    };
    const web = figures('node', ['--no-experimental-fetch', '-r', join(root, 'web', 'crypto', 'pellix-crypto.js'),
      join(webBuild, 'pellix_node.js'), '--assets', join(root, 'assets')]);
    const nat = figures(native, []);
    check(web === nat, 'the wasm build plays ' + args[1] + ' as the native one does' + (web === nat ? '' : ':\n  wasm   ' + web + '\n  native ' + nat));
  }
}

// Taps the widget at a path (window.pellixWidget: where it lies in the picture) as a finger
// would, once it is shown and has stopped moving (menus slide in). Throws when it is not shown
// within timeout.
async function tapWidget(page, path, timeout = 15000) {
  const started = Date.now();
  let last = null;
  for (;;) {
    const place = await page.evaluate((p) => { try { return window.pellixWidget(p); } catch (e) { return { error: String(e) }; } }, path);
    if (!place.error && last && Math.abs(place.x - last.x) < 1e-4 && Math.abs(place.y - last.y) < 1e-4) {
      await tap(page, { x: (place.x + place.width / 2) * REFERENCE.width, y: (place.y + place.height / 2) * REFERENCE.height });
      return;
    }
    last = place.error ? null : place;
    if (Date.now() - started > timeout) throw new Error('no ' + path + ' to tap within ' + timeout + ' ms (' + (place.error || 'still moving') + ')');
    await page.waitForTimeout(150);
  }
}

async function widgetShown(page, path) {
  return page.evaluate((p) => { try { return !window.pellixWidget(p).error; } catch (e) { return false; } }, path);
}

// The plain values of a desktop profile folder, as scripts/inspect-profile reads them.
function desktopValues(dir) {
  return JSON.parse(execFileSync('python3', [join(root, 'scripts', 'inspect-profile'), dir, '--json'], { encoding: 'utf8' }));
}

function differences(a, b) {
  const names = [...new Set([...Object.keys(a || {}), ...Object.keys(b || {})])].sort();
  return names.filter((n) => (a || {})[n] !== (b || {})[n]);
}

// 11. A profile carried from the desktop into the browser and back: a profile played on the
// desktop build, exported (--export-profile), restored in the page through Settings and the file
// picker (after a truncated, a bit-flipped and a newer-version file are each refused with the
// profile unchanged), played on there, backed up (the download), and restored on the desktop
// (--import-profile): every value equal at each crossing.
async function carryProfile(browser, url) {
  const what = 'a profile carried between the desktop and the browser';
  const native = nativeBuild(what);
  if (!native) return;
  const desktop = (dir, args) => execFileSync(native, ['--headless', '--profile', dir, ...args], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  const played = mkdtempSync(join(work, 'desktop-played-'));
  // Level 1 by the bot, the day's bridge and an endless run: progress, coins, a daily best and
  // kept recordings.
  desktop(played, ['--seed', '5', '--autoplay', '--seconds', '40']);
  desktop(played, ['--seed', '6', '--play', 'daily:2027-01-05', '--autoplay', '--seconds', '90']);
  desktop(played, ['--seed', '7', '--play', 'endless:Forest', '--autoplay', '--seconds', '90']);
  const carried = join(work, 'from-desktop.pellixprofile');
  desktop(played, ['--export-profile', carried]);
  const fromDesktop = desktopValues(played);
  const text = readFileSync(carried);
  const flipped = Buffer.from(text);
  flipped[Math.floor(flipped.length / 2)] ^= 0x04;
  const refused = [
    ['truncated', text.subarray(0, Math.floor(text.length * 2 / 3)), /cut short/],
    ['bit-flipped', flipped, /damaged/],
    ['newer-version', Buffer.from(text.toString('utf8').replace('\nformat 1\n', '\nformat 2\n')), /newer version/],
  ];
  for (const [name, bytes] of refused) writeFileSync(join(work, name + '.pellixprofile'), bytes);

  const ctx = await browser.newContext({ ...PHONE, acceptDownloads: true });
  const page = await ctx.newPage();
  const log = watchConsole(page);
  const downloads = [];
  page.on('download', (d) => downloads.push(d));
  try {
    // A first visit: the notice accepted, out of level 1 to the menu, the settings open.
    await page.goto(url + '?seed=1', { waitUntil: 'load' });
    await firstFrame(page, log);
    await tapWidget(page, 'Transfer/PrivacyWindow/ConfirmButton');
    await log.waitFor(/Loaded scene Game/, 20000);
    await tapWidget(page, 'Game/UI/PauseButton');
    const toMenu = log.mark();
    await tapWidget(page, 'Game/UI/PauseMenu/BackButton');
    await log.waitFor(/Loaded scene Menu/, 20000, toMenu);
    const openSettings = async () => {
      await page.waitForTimeout(800);
      if (await widgetShown(page, 'Menu/Tutorial/SkipButton')) await tapWidget(page, 'Menu/Tutorial/SkipButton');
      await tapWidget(page, 'Menu/Header/SettingsButton');
      await page.waitForTimeout(600);
    };
    // Restore pressed, the file chosen in the picker; what the game then says.
    const choose = async (file, answer) => {
      const mark = log.mark();
      const [chooser] = await Promise.all([page.waitForEvent('filechooser', { timeout: 10000 }), tapWidget(page, 'Menu/SettingsMenu/RestoreButton')]);
      await chooser.setFiles(file);
      return log.waitFor(answer, 10000, mark).catch(() => null);
    };
    await openSettings();
    await page.screenshot({ path: join(shots, 'web-settings-backup.png') });

    const before = readProfile(await dumpStorage(page), 'carry-before');
    for (const [name, , says] of refused) {
      const said = await choose(join(work, name + '.pellixprofile'), /\[Profile\] Not restored: /);
      const dump = await dumpStorage(page);
      const changed = differences(before.values, readProfile(dump, 'carry-' + name).values);
      check(said !== null && says.test(said) && changed.length === 0 && !('pellix/profile-backup' in dump) && downloads.length === 0,
        'the browser refuses a ' + name + ' profile file with the profile unchanged (' + (said || 'no answer') + ')' +
        (changed.length ? '; changed: ' + changed.join(', ') : ''));
    }
    if (refused.length) await page.screenshot({ path: join(shots, 'web-restore-refused.png') });

    const asked = await choose(carried, /\[Profile\] Replace your profile/);
    const whileAsked = differences(before.values, readProfile(await dumpStorage(page), 'carry-asked').values);
    check(asked !== null && whileAsked.length === 0, 'a good file is asked about first, nothing replaced yet (' + (asked || 'no question') + ')');
    const restoredMark = log.mark();
    await tapWidget(page, 'Menu/SettingsMenu/RestoreButton');
    const restored = await log.waitFor(/\[Profile\] Profile restored/, 10000, restoredMark).catch(() => null);
    await log.waitFor(/Loaded scene Menu/, 20000, restoredMark).catch(() => null);
    await page.waitForTimeout(500);
    const dump = await dumpStorage(page);
    const inBrowser = readProfile(dump, 'carry-restored');
    const unequal = differences(fromDesktop, inBrowser.values);
    check(restored !== null && unequal.length === 0 && inBrowser.failures.length === 0,
      'the desktop profile restored in the browser: every value equal (' + Object.keys(fromDesktop).length + ' values' +
      (unequal.length ? '; unequal: ' + unequal.map((n) => n + ' ' + fromDesktop[n] + ' / ' + inBrowser.values[n]).join(', ') : '') + ')');
    // The profile it replaced: kept in the page's storage and downloaded, the same file, which
    // the desktop restores to the browser's values before.
    const backup = downloads.find((d) => /^profile-backup-.*\.pellixprofile$/.test(d.suggestedFilename()));
    let keptOk = false;
    if (backup) {
      const file = join(work, 'browser-backup.pellixprofile');
      await backup.saveAs(file);
      const spare = mkdtempSync(join(work, 'desktop-spare-'));
      desktop(spare, ['--seconds', '1']);
      desktop(spare, ['--import-profile', file]);
      const back = differences(before.values, desktopValues(spare));
      keptOk = readFileSync(file, 'utf8') === dump['pellix/profile-backup'] && back.length === 0;
      if (back.length) console.log('  the backup differs in ' + back.join(', '));
    }
    check(keptOk, 'the replaced profile is kept in the browser (pellix/profile-backup) and downloaded, and it restores whole (' +
      (backup ? backup.suggestedFilename() : 'no download') + ')');

    // Played on in the browser: an autoplayed endless run, the sound switched off; then backed up.
    await page.goto(url + '?play=endless:Stones&autoplay&seed=4&bot-errors=0.3', { waitUntil: 'load' });
    await firstFrame(page, log);
    await page.waitForFunction(() => window.pellixStats().runsEnded >= 1, null, { timeout: 90000 }).catch(() => null);
    const menuMark = log.mark();
    await page.goto(url + '?seed=1', { waitUntil: 'load' });
    await firstFrame(page, log);
    await log.waitFor(/Loaded scene Menu/, 20000, menuMark);
    await openSettings();
    await tapWidget(page, 'Menu/SettingsMenu/SoundButton');
    await page.waitForTimeout(300);
    const backupMark = log.mark();
    const [download] = await Promise.all([page.waitForEvent('download', { timeout: 10000 }), tapWidget(page, 'Menu/SettingsMenu/BackUpButton')]);
    const backedUp = join(work, 'from-browser.pellixprofile');
    await download.saveAs(backedUp);
    const said = await log.waitFor(/\[Profile\] Profile downloaded/, 5000, backupMark).catch(() => null);
    const playedOn = readProfile(await dumpStorage(page), 'carry-played').values;
    const changed = differences(inBrowser.values, playedOn);
    check(said !== null && changed.includes('Sound') && changed.length >= 2 && /^pellix-profile-.*\.pellixprofile$/.test(download.suggestedFilename()),
      'Back up in the browser downloads the profile played on there (' + download.suggestedFilename() + '; changed ' + changed.join(', ') + ')');

    // Back on the desktop: --import-profile into a profile of its own.
    const home = mkdtempSync(join(work, 'desktop-home-'));
    desktop(home, ['--seconds', '1']);
    const out = desktop(home, ['--import-profile', backedUp]);
    const onDesktop = desktopValues(home);
    const unequalBack = differences(playedOn, onDesktop);
    check(/restored from/.test(out) && unequalBack.length === 0, 'the browser\'s backup restored on the desktop: every value equal (' +
      Object.keys(onDesktop).length + ' values' + (unequalBack.length ? '; unequal: ' + unequalBack.join(', ') : '') + ')');
  } catch (e) {
    check(false, what + ': ' + e.message);
    writeFileSync(join(work, 'carry-console.txt'), log.lines.join('\n'));
    console.log('  console of the page: ' + join(work, 'carry-console.txt'));
  } finally {
    await ctx.close();
  }
}

async function main() {
  mkdirSync(shots, { recursive: true });
  compareWithNative();
  let { server, url } = await startServer();
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required'],
  });
  const context = await browser.newContext(PHONE);
  let page = await context.newPage();
  let log = watchConsole(page);
  const results = {};
  try {
    // 1. First visit: the privacy notice.
    const t0 = Date.now();
    await page.goto(url + '?seed=1', { waitUntil: 'load' });
    results.firstFrameMs = await firstFrame(page, log);
    results.firstFrameWallMs = Date.now() - t0;
    results.runtimeMs = await page.evaluate(() => window.pellixRuntimeMs);
    // The first load is over once the offline copy is in place.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForTimeout(500);
    const resources = await downloadSize(page);
    results.pageGzip = resources.reduce((s, r) => s + r.encoded, 0);
    results.downloadRaw = resources.reduce((s, r) => s + r.decoded, 0);
    results.downloadGzip = served.reduce((s, r) => s + r.bytes, 0);
    results.requests = served.length;
    await page.screenshot({ path: join(shots, 'web-privacy.png') });
    check(log.lines.some((l) => /WebGL 2, \d+x\d+/.test(l)), 'the game draws with WebGL 2 in headless Chromium');
    // The policy link opens the address in a new tab and leaves the notice up.
    const tabOpened = context.waitForEvent('page', { timeout: 10000 }).catch(() => null);
    const policyMark = log.mark();
    await tap(page, POLICY_POINT);
    const tab = await tabOpened;
    const opening = await log.waitFor(/opening 'https?:\/\/[^']+' in a new tab/, 5000, policyMark).catch(() => null);
    check(tab !== null && opening !== null, 'the privacy policy opens in a new tab (' + (opening || 'no tab') + ')');
    if (tab) await tab.close();
    const acceptMark = log.mark();
    await tap(page, ACCEPT_POINT);
    const game = await log.waitFor(/Loaded scene Game/, 20000, acceptMark).catch(() => null);
    check(game !== null, 'a tap on "Accept and play" accepts the notice and starts level 1');

    // 2. Level 1 by taps.
    const ended = await playLevel(page, join(shots, 'web-play.png'), url + '?play=level:Forest:0&seed=1');
    check(ended !== null && ended.levelsCompleted === 1, 'level 1 played by taps ends completed (' +
      (ended ? ended.runsPlayed + ' run(s), deaths ' + JSON.stringify(ended.deaths) : 'no run ended') + ')');
    await page.waitForTimeout(1000);

    // 3. The saved entries decode with the native reader.
    const dump = await dumpStorage(page);
    const profile = readProfile(dump, 'after-level');
    check(profile.failures && profile.failures.length === 0 && Object.keys(profile.values || {}).length > 0,
      'localStorage entries decode with the native profile reader and re-encrypt byte-identically (' +
      Object.keys(profile.values || {}).length + ' values, generation ' + profile.generation + ')' +
      (profile.failures && profile.failures.length ? ': ' + profile.failures.join('; ') : ''));
    const analytics = JSON.parse(dump['pellix/analytics'] || '[]');
    check(analytics.length > 0 && analytics.every((l) => { try { JSON.parse(l); return true; } catch { return false; } }),
      'analytics lines kept in localStorage (' + analytics.length + ' lines)');
    console.log('  profile: ' + JSON.stringify(profile.values));

    // 4. Reload: the profile is kept.
    const reloadMark = log.mark();
    await page.reload({ waitUntil: 'load' });
    results.reloadFirstFrameMs = await firstFrame(page, log);
    // A returning player skips the notice: the boot scene hands over to the next one untouched.
    const direct = await log.waitFor(/Loaded scene (Menu|Game)/, 20000, reloadMark).catch(() => null);
    check(direct !== null, 'after a reload the accepted notice is remembered: the game goes on without it (' + (direct || 'stayed on the notice') + ')');
    const kept = readProfile(await dumpStorage(page), 'after-reload');
    const same = Object.entries(profile.values || {}).filter(([name]) => !['Version'].includes(name))
      .every(([name, value]) => kept.values && kept.values[name] === value);
    check(same, 'after a reload the saved profile reads the same');

    // 5. The generation switch removed, or set one below the entries: the profile is kept whole.
    for (const [name, change] of [['removed', (g) => null], ['one below the entries', (g) => String(g - 1)]]) {
      const stored = readProfile(await dumpStorage(page), 'before-switch');
      await page.evaluate(([value]) => {
        const g = 'pellix/generation';
        if (value === null) localStorage.removeItem(g);
        else localStorage.setItem(g, value);
      }, [change(stored.generation)]);
      const mark = log.mark();
      await page.reload({ waitUntil: 'load' });
      await firstFrame(page, log);
      const scene = await log.waitFor(/Loaded scene (Menu|Game)/, 20000, mark).catch(() => null);
      const after = readProfile(await dumpStorage(page), 'after-switch');
      const lost = Object.entries(stored.values || {}).filter(([k, v]) => after.values[k] !== v).map(([k]) => k);
      const said = log.since(mark).filter((l) => /pellix\/generation/.test(l));
      check(scene !== null && lost.length === 0 && Object.keys(after.values).length === Object.keys(stored.values).length && said.length === 1,
        'the generation switch ' + name + ': the profile is kept whole (' + Object.keys(after.values).length + ' values' +
        (lost.length ? ', lost ' + lost.join(', ') : '') + '), the game goes on without the notice, one log line: ' + (said[0] || 'none'));
    }

    // 6. The WebGL context lost mid-run and given back.
    {
      const levelUrl = url + '?play=level:Forest:0&seed=1';
      const mark = log.mark();
      await page.goto(levelUrl, { waitUntil: 'load' });
      await firstFrame(page, log);
      await log.waitFor(/Loaded scene Game/, 20000, mark);
      for (let i = 0; i < 5; i++) {
        await tap(page, PLAY_POINT);
        await page.waitForTimeout(TAP_INTERVAL_MS);
      }
      const before = await page.evaluate(() => window.pellixStats());
      const lostMark = log.mark();
      await page.evaluate(() => {
        window.pellixLoseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
        window.pellixLoseContext.loseContext();
      });
      const lostLine = await log.waitFor(/WebGL context was lost/, 5000, lostMark).catch(() => null);
      await page.waitForTimeout(1000);
      const lostShot = await page.screenshot();
      const whileLost = await page.evaluate(() => window.pellixStats());
      await page.evaluate(() => window.pellixLoseContext.restoreContext());
      const back = await log.waitFor(/WebGL context is back/, 10000, lostMark).catch(() => null);
      await page.waitForTimeout(1500);
      const shot = join(shots, 'web-context-restored.png');
      const restoredShot = await page.screenshot({ path: shot });
      const after = await page.evaluate(() => window.pellixStats());
      const paused = log.since(lostMark).some((l) => /screen: pause/.test(l));
      const colours = [await shownColours(page, lostShot), await shownColours(page, restoredShot)];
      check(lostLine !== null && back !== null, 'a lost WebGL context is given back by the browser (' + (back || lostLine || 'no line') + ')');
      check(colours[1] >= 40 && colours[1] > 4 * colours[0] && after.frames > whileLost.frames,
        'after the context is restored the game is drawn again (' + colours[0] + ' colours while lost, ' + colours[1] + ' after)');
      check(paused && after.runsEnded === before.runsEnded, 'the run is paused by the loss, not lost (runs ended ' +
        before.runsEnded + ' -> ' + after.runsEnded + (paused ? ', paused' : ', not paused') + ')');
      const errors = log.since(lostMark).filter((l, i) => log.levels[lostMark + i] === 'error');
      check(errors.length === 0, 'no errors from the restored context' + (errors.length ? ': ' + errors.slice(0, 3).join(' | ') : ''));
    }

    // 6b. A best run made in the browser is kept (the page steps the game in fixed steps, as the
    // desktop does) and watching it, as Watch best opens it, reaches its score exactly.
    {
      const runMark = log.mark();
      await page.goto(url + '?play=endless:Forest&autoplay&seed=2', { waitUntil: 'load' });
      await firstFrame(page, log);
      const death = await log.waitFor(/"name": "game_death_endless"/, 180000, runMark).catch(() => null);
      // The score screen settles the run (the transaction keeps the recording) before the bot restarts.
      await log.waitFor(/\[Transaction\] Add \d+ coins/, 120000, runMark).catch(() => null);
      const played = await page.evaluate(() => window.pellixStats());
      const kept = readProfile(await dumpStorage(page), 'browser-best');
      const replays = (kept.values && kept.values.Replays) || '';
      const best = Number((/# score (\d+)/.exec(replays) || [])[1]);
      check(death !== null && best > 0 && best === played.bestScore,
        'a best run played in the browser is kept as a recording (best ' + played.bestScore + ', kept ' + best + ')');
      const watchMark = log.mark();
      await page.goto(url + '?play=replay:Forest', { waitUntil: 'load' });
      await firstFrame(page, log);
      await log.waitFor(/Loaded scene Game/, 20000, watchMark).catch(() => null);
      await page.waitForTimeout(1000);
      await tap(page, PLAY_POINT); // a tap runs the replay four times as fast
      const said = await log.waitFor(/\[Replay\] reached/, 180000, watchMark).catch(() => null);
      check(said !== null && said.includes('reached the recorded score ' + best),
        'watching the kept browser run reaches its score exactly (' + (said || 'no end of the replay') + ')');
      const after = readProfile(await dumpStorage(page), 'browser-best-watched');
      check(JSON.stringify(after.values) === JSON.stringify(kept.values), 'watching the kept run changes no saved value');
    }

    // 7. Offline: the service worker's copy starts and plays the game.
    const controlled = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return !!navigator.serviceWorker.controller;
    });
    check(controlled, 'the service worker controls the page');
    server.kill();
    await new Promise((r) => server.once('exit', r));
    server = null;
    await context.setOffline(true);
    // Level 1 again, opened directly (the menus that would lead there are not built yet).
    const offlineMark = log.mark();
    await page.goto(url + '?play=level:Forest:0&seed=1', { waitUntil: 'load' });
    results.offlineFirstFrameMs = await firstFrame(page, log);
    const offlineGame = await log.waitFor(/Loaded scene Game/, 20000, offlineMark).catch(() => null);
    check(offlineGame !== null, 'offline, with the server stopped, a reload starts the game from the offline copy');
    const offlineEnd = await playLevel(page, join(shots, 'web-offline.png'), url + '?play=level:Forest:0&seed=1');
    check(offlineEnd !== null && offlineEnd.levelsCompleted === 1, 'offline, level 1 is played by taps to its end, completed (' +
      (offlineEnd ? offlineEnd.runsPlayed + ' run(s)' : 'no run ended') + ')');

    // The page going to the background (another app, the lock screen) suspends the game.
    const hideMark = log.mark();
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const suspended = await log.waitFor(/suspend \(page hidden\)/, 5000, hideMark).catch(() => null);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'visible' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    const resumed = await log.waitFor(/\[Window\] resume/, 5000, hideMark).catch(() => null);
    check(suspended !== null && resumed !== null, 'hiding the page suspends the game and showing it resumes it');

    // 8. A full localStorage before the load: the stored profile plays, the player is told once.
    {
      const stored = readProfile(await dumpStorage(page), 'before-full');
      const filled = await fillStorage(page);
      const mark = log.mark();
      await page.goto(url, { waitUntil: 'load' });
      await firstFrame(page, log);
      const menu = await log.waitFor(/Loaded scene (Menu|Game)/, 20000, mark).catch(() => null);
      check(filled.refused && menu !== null, 'with localStorage full (' + filled.entries + ' entries of filler), the stored profile ' +
        'is read: no privacy notice, the game goes on (' + (menu || 'stayed on the notice') + ')');
      const levelMark = log.mark();
      await page.goto(url + '?play=level:Forest:0&seed=1', { waitUntil: 'load' });
      await firstFrame(page, log);
      // The first save of the run (at its start, or at its end) brings the notice up for a while.
      const shown = page.waitForFunction(() => !document.getElementById('notice').hidden, null, { timeout: LEVEL_TIMEOUT_MS })
        .then(() => page.screenshot({ path: join(shots, 'web-not-saved-notice.png') })).catch(() => null);
      const ended = await playLevel(page, join(shots, 'web-storage-full.png'), url + '?play=level:Forest:0&seed=1');
      await page.waitForTimeout(500);
      await Promise.race([shown, page.waitForTimeout(3000)]);
      const notice = await page.evaluate(() => window.pellixNotSavedNotice || null);
      const refusedLines = log.since(levelMark).filter((l) => /can't save the profile/.test(l)).length;
      check(ended !== null && notice !== null && refusedLines > 0, 'with localStorage full a run plays to its end and a small ' +
        'notice tells that progress is not being saved ("' + notice + '", ' + refusedLines + ' refused save(s))');
      const kept = readProfile(await dumpStorage(page), 'while-full');
      const same = Object.entries(stored.values || {}).every(([k, v]) => kept.values && kept.values[k] === v);
      check(same && kept.failures.length === 0, 'with localStorage full the stored profile stays as it was');
      await emptyFill(page);
    }
  } catch (e) {
    check(false, 'browser run: ' + e.message);
    writeFileSync(join(work, 'console.txt'), log.lines.join('\n'));
    console.log('  console of the page: ' + join(work, 'console.txt'));
  } finally {
    // The page of this context draws on: it would share the machine with the visits below.
    await context.close().catch(() => {});
    if (server) server.kill();
    server = null;
  }

  // 9 and 10 on a fresh server: each visit in a context of its own (no cache, no offline copy).
  try {
    ({ server, url } = await startServer());
    await carryProfile(browser, url);
    for (const lang of ['en', 'ru', 'uk']) {
      const ctx = await browser.newContext(PHONE);
      const p = await ctx.newPage();
      const plog = watchConsole(p);
      await p.goto(url + '?seed=1&lang=' + lang, { waitUntil: 'load' });
      await firstFrame(p, plog);
      await p.waitForTimeout(800);
      const privacy = await p.screenshot({ path: join(shots, 'web-privacy-' + lang + '.png') });
      await tap(p, ACCEPT_POINT);
      await plog.waitFor(/Loaded scene Game/, 20000);
      const mark = plog.mark();
      await p.goto(url + '?seed=1&lang=' + lang, { waitUntil: 'load' });
      await firstFrame(p, plog);
      await plog.waitFor(/Loaded scene Menu/, 20000, mark).catch(() => null);
      await p.waitForTimeout(1200);
      const menu = await p.screenshot({ path: join(shots, 'web-menu-' + lang + '.png') });
      const colours = [await shownColours(p, privacy), await shownColours(p, menu)];
      const missing = plog.lines.filter((l) => /has no glyph/.test(l));
      check(colours[0] >= 20 && colours[1] >= 20 && missing.length === 0, lang + ': the privacy notice and the main menu are drawn (' +
        colours.join(' and ') + ' colours) with every character in the fonts' + (missing.length ? ': ' + missing.join(' | ') : ''));
      await ctx.close();
    }
    // Letterbox bars in the picture's colours, upright and sideways; sideways a phone shows a hint.
    for (const [name, viewport] of [['upright', { width: 390, height: 844 }], ['sideways', { width: 844, height: 390 }]]) {
      const ctx = await browser.newContext({ ...PHONE, viewport });
      const p = await ctx.newPage();
      const plog = watchConsole(p);
      await p.goto(url + '?seed=1', { waitUntil: 'load' });
      await firstFrame(p, plog);
      await p.waitForTimeout(800);
      const png = await p.screenshot({ path: join(shots, 'web-bars-' + name + '.png') });
      let w = viewport.width, h = w / ASPECT;
      if (h > viewport.height) { h = viewport.height; w = h * ASPECT; }
      const left = (viewport.width - w) / 2, top = (viewport.height - h) / 2;
      // A point in the bar, the picture's edge point next to it (and the bar's other side).
      const points = name === 'upright'
        ? [{ x: viewport.width / 2, y: top / 2 }, { x: viewport.width / 2, y: top + 1 }, { x: viewport.width / 2, y: top + h + (viewport.height - top - h) / 2 }, { x: viewport.width / 2, y: top + h - 2 }]
        : [{ x: left / 2, y: viewport.height / 2 }, { x: left + 1, y: viewport.height / 2 }, { x: left + w + left / 2, y: viewport.height / 2 }, { x: left + w - 2, y: viewport.height / 2 }];
      const c = await coloursAt(p, png, points, PHONE.deviceScaleFactor);
      const hint = await p.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
      check(near(c[0], c[1]) && near(c[2], c[3]) && !near(c[0], [0, 0, 0]) && hint === (name === 'sideways'),
        name + ', the bars carry the picture\'s edge colours (' + JSON.stringify(c) + ')' + (name === 'sideways' ? ' and a hint says to turn the phone' : ', no hint') +
        (hint === (name === 'sideways') ? '' : ': the hint is ' + (hint ? 'shown' : 'missing')));
      await ctx.close();
    }

    const visits = [];
    for (let i = 0; i < 5; i++) {
      const ctx = await browser.newContext(PHONE);
      const p = await ctx.newPage();
      const plog = watchConsole(p);
      const first = served.length;
      await p.goto(url + '?seed=1', { waitUntil: 'load' });
      const ms = await firstFrame(p, plog);
      await p.evaluate(() => navigator.serviceWorker.ready);
      // The visit is over when the server has sent nothing more for a while (the offline copy
      // included), so that no byte is counted for the wrong visit.
      for (let quiet = 0, seen = -1; quiet < 4; await p.waitForTimeout(250)) {
        quiet = served.length === seen ? quiet + 1 : 0;
        seen = served.length;
      }
      const got = served.slice(first);
      const readyMs = await p.evaluate(() => window.pellixRuntimeMs);
      visits.push({ ms, readyMs, bytes: got.reduce((n, r) => n + r.bytes, 0), brotli: got.filter((r) => r.encoding === 'br').length, requests: got.length });
      await ctx.close();
    }
    results.visits = visits;
    console.log('five first visits (first frame / code and data ready / bytes): ' +
      visits.map((v) => Math.round(v.ms) + ' ms / ' + Math.round(v.readyMs) + ' ms / ' + v.bytes).join(', '));
    check(visits.every((v) => v.brotli > 0), 'the server sends brotli where the browser accepts it (' + visits[0].brotli + ' of ' +
      visits[0].requests + ' responses of a visit)');
    const worst = Math.max(...visits.map((v) => v.bytes));
    check(worst <= 800000, 'a first visit downloads at most 0.8 MB over the wire, offline copy included (' + worst + ' bytes)');
  } catch (e) {
    check(false, 'first visits: ' + e.message);
  } finally {
    await browser.close();
    if (server) server.kill();
  }
  const mb = (n) => (n / 1048576).toFixed(2) + ' MB';
  console.log('download (over the wire, first load, offline copy included): ' + mb(results.downloadGzip || 0) + ' in ' + (results.requests || 0) +
    ' requests (the page itself ' + mb(results.pageGzip || 0) + ', ' + mb(results.downloadRaw || 0) + ' unpacked)');
  console.log('navigation to first drawn frame: ' + Math.round(results.firstFrameMs || 0) + ' ms (reload ' +
    Math.round(results.reloadFirstFrameMs || 0) + ' ms, offline reload ' + Math.round(results.offlineFirstFrameMs || 0) + ' ms); ' +
    'code and data ready at ' + Math.round(results.runtimeMs || 0) + ' ms');
  const visits = results.visits || [];
  const firstFrameMedian = median(visits.map((v) => v.ms));
  if (visits.length) {
    console.log('first drawn frame of five first visits: ' + visits.map((v) => Math.round(v.ms)).join(', ') + ' ms, median ' +
      Math.round(firstFrameMedian) + ' ms (' + (firstFrameMedian <= 800 ? 'within' : 'OVER') + ' the 0.8 s target; reported, not asserted)');
  }
  console.log(JSON.stringify({ download_bytes: results.downloadGzip || 0, first_frame_ms: Math.round(results.firstFrameMs || 0),
    first_frame_median_ms: Math.round(firstFrameMedian), visits }));
  const strict = !!process.env.PELLIX_WEB_REQUIRE_ALL;
  for (const what of skipped) console.log('SKIPPED: ' + what + (strict ? ' (counted as failed: PELLIX_WEB_REQUIRE_ALL is set)' : ''));
  if (strict) failures += skipped.length;
  console.log('test-web: ' + passes + ' passed, ' + failures + ' failed' + (skipped.length ? ', ' + skipped.length + ' skipped' : ''));
  process.exit(failures === 0 ? 0 : 1);
}

main();
