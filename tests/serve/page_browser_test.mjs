// The page in a real browser: Debian's chromium driven headless by
// playwright-core against `umbrant serve` on a free port. Opens the page,
// takes the eclipse of 2024-04-08, clicks at Dallas, reads the panel
// against the command line's own answer for the place clicked, changes
// the zone, reloads the address and finds the same state.
//   node page_browser_test.mjs UMBRANT CHROMIUM [SCREENSHOT.png]
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(process.env.UMBRANT_PLAYWRIGHT_DIR + '/');
const { chromium } = require('playwright-core');

const [umbrant, chromiumPath, screenshot] = process.argv.slice(2);
const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok: ' : 'FAILED: ') + what);
  if (!ok) failures.push(what);
}

function startServer() {
  return new Promise((resolve, reject) => {
    const child = spawn(umbrant, ['serve', '--port', '0'], { stdio: ['ignore', 'ignore', 'pipe'] });
    let text = '';
    const timer = setTimeout(() => reject(new Error('no address from umbrant serve: ' + text)), 20000);
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const m = text.match(/http:\/\/[^ ]*:(\d+)\//);
      if (m) { clearTimeout(timer); resolve({ child, port: Number(m[1]) }); }
    });
    child.on('exit', (code) => reject(new Error('umbrant serve ended with ' + code + ': ' + text)));
  });
}

// "3 min 52.6 s", as the page writes the duration.
function duration(seconds) {
  const minutes = Math.floor(seconds / 60);
  const rest = (seconds - 60 * minutes).toFixed(1);
  return minutes > 0 ? minutes + ' min ' + rest + ' s' : rest + ' s';
}

const { child, port } = await startServer();
const profile = mkdtempSync(join(tmpdir(), 'umbrant-chromium-'));
let context;
try {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    viewport: { width: 1280, height: 800 },
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const page = context.pages()[0] || await context.newPage();
  // Nothing but this server is asked.
  const elsewhere = [];
  page.on('request', (r) => {
    if (!r.url().startsWith('http://127.0.0.1:' + port + '/')) elsewhere.push(r.url());
  });
  const base = 'http://127.0.0.1:' + port + '/';
  await page.goto(base);
  await page.fill('#date', '2024-04-08');
  await page.dispatchEvent('#date', 'change');
  // Close in on Dallas so that a pixel is some 30 m, then click there.
  await page.evaluate(() => map.setView([32.78, -96.80], 12, { animate: false }));
  const point = await page.evaluate(() => map.latLngToContainerPoint([32.78, -96.80]));
  const box = await page.locator('#map').boundingBox();
  await page.mouse.click(box.x + point.x, box.y + point.y);
  await page.waitForSelector('#type', { timeout: 20000 });
  check((await page.textContent('#type')) === 'total', 'the panel shows a total eclipse at Dallas');

  const clicked = new URL(page.url()).searchParams;
  const lat = Number(clicked.get('lat'));
  const lon = Number(clicked.get('lon'));
  check(Math.abs(lat - 32.78) < 0.001 && Math.abs(lon + 96.80) < 0.001,
        'the address holds the place clicked: ' + lat + ', ' + lon);
  const reference = JSON.parse(execFileSync(umbrant, [
    '--lat', lat.toFixed(4), '--lon', lon.toFixed(4), '--date', '2024-04-08',
    '--format', 'json', '-o', '-', '-q']).toString()).eclipses[0];
  const shown = await page.textContent('#fact-duration td:last-child');
  check(shown === duration(reference.central_duration_s),
        'the duration ' + shown + ' is the command line\'s ' + reference.central_duration_s + ' s');

  const path = await page.evaluate(async () => (await fetch('/api/path?date=2024-04-08')).status);
  if (path === 200) {
    const drawn = await page.evaluate(() => pathLayer.getLayers().length);
    check(drawn > 0, 'the path layer is drawn');
  } else {
    console.log('skipped: the path layer (this build draws no path: ' + path + ')');
  }

  await page.selectOption('#zone', 'America/Chicago');
  await page.waitForFunction(() => document.querySelector('#contacts')?.textContent.includes('CDT'),
                             null, { timeout: 20000 });
  const contacts = await page.textContent('#contacts');
  check(contacts.includes(reference.max_time_ut) && contacts.includes('CDT'),
        'the contacts are given in CDT beside UT');
  check(new URL(page.url()).searchParams.get('tz') === 'America/Chicago', 'the address holds the zone');
  if (screenshot) {
    // The continent around the place, for README's picture.
    await page.evaluate(() => map.setView([37, -95], 4, { animate: false }));
    await page.waitForTimeout(300);
    await page.screenshot({ path: screenshot });
  }

  const address = page.url();
  await page.goto(address);
  await page.waitForFunction(() => document.querySelector('#contacts')?.textContent.includes('CDT'),
                             null, { timeout: 20000 });
  check(page.url() === address, 'the reloaded address is the same');
  check((await page.textContent('#type')) === 'total', 'the reloaded page shows the eclipse again');
  check((await page.inputValue('#zone')) === 'America/Chicago', 'the reloaded page keeps the zone');
  check((await page.inputValue('#date')) === '2024-04-08', 'the reloaded page keeps the date');
  check(elsewhere.length === 0, 'no request left the machine: ' + elsewhere.join(' '));
} catch (error) {
  check(false, String(error));
} finally {
  if (context) await context.close();
  child.kill('SIGTERM');
  rmSync(profile, { recursive: true, force: true });
}
console.log(failures.length === 0 ? 'the page passed' : failures.length + ' checks failed');
process.exit(failures.length === 0 ? 0 : 1);
