// The web build's render cost in headless Chromium (SwiftShader) as a 3x phone: the frame rate of
// an autoplayed run at the default pixel-ratio cap (2) and uncapped (?pixel-ratio=3), and the
// main thread's busy share on a still screen (the privacy notice) with the frames it presents.
// Needs web/dist (scripts/build-web) and web/node_modules (npm ci in web/). Prints one line each.
import { chromium } from 'playwright-core';
import { spawn } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const chromiumPath = process.env.PELLIX_CHROMIUM || '/usr/bin/chromium';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [join(root, 'web', 'tools', 'serve.py'), '--port', '0', '--dir', join(root, 'web', 'dist')],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (d) => {
      for (const line of String(d).split('\n')) if (line.startsWith('http')) resolve({ server, url: line.trim() });
    });
    server.once('exit', (code) => reject(new Error('serve.py ended with ' + code)));
  });
}

// window.pellixStats() answers the --stats object (a JSON text in older pages).
const stats = (page) => page.evaluate(() => { const v = window.pellixStats(); return typeof v === 'string' ? JSON.parse(v) : v; });

async function measure(browser, url, query, seconds, settle) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.goto(url + query);
  await page.waitForFunction(() => {
    try { return window.pellixStats().frames > 5; } catch (e) { return false; } // not loaded yet
  }, null, { timeout: 60000, polling: 200 });
  await sleep(settle * 1000);
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const canvas = await page.evaluate(() => { const c = document.getElementById('canvas'); return c.width + 'x' + c.height; });
  const s0 = await stats(page), b0 = await busy(), t0 = Date.now();
  await sleep(seconds * 1000);
  const s1 = await stats(page), b1 = await busy(), t1 = Date.now();
  await context.close();
  const wall = (t1 - t0) / 1000;
  return { canvas, loopFps: (s1.frames - s0.frames) / wall, shownFps: (s1.frames_presented - s0.frames_presented) / wall,
           shown: s1.frames_presented - s0.frames_presented, busyShare: (b1 - b0) / wall };
}

const { server, url } = await startServer();
const browser = await chromium.launch({ executablePath: chromiumPath,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required'] });
try {
  for (const [name, query] of [['run, pixel ratio capped at 2', '?play=endless:Forest&autoplay&seed=3'],
                               ['run, ?pixel-ratio=3', '?play=endless:Forest&autoplay&seed=3&pixel-ratio=3']]) {
    const r = await measure(browser, url, query, 8, 2);
    console.log(`${name}: canvas ${r.canvas}, ${r.shownFps.toFixed(1)} frames shown a second (main loop ${r.loopFps.toFixed(1)}), main thread busy ${(100 * r.busyShare).toFixed(0)}%`);
  }
  const still = await measure(browser, url, '', 10, 3);
  console.log(`still privacy notice, 10 s: canvas ${still.canvas}, ${still.shown} frames shown, main thread busy ${(100 * still.busyShare).toFixed(1)}%`);
} finally {
  await browser.close();
  server.kill();
}
