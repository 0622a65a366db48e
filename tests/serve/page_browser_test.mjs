// The page in a real browser: Debian's chromium driven headless by
// playwright-core against `umbrant serve` on a free port. Opens the page,
// takes the eclipse of 2024-04-08, clicks at Dallas, reads the panel
// against the command line's own answer for the place clicked, changes
// the zone, reloads the address and finds the same state. Then the canon's
// tab: Dallas from 1900 to 2100, its rows against the command line's, the
// timeline drawn, the work limit's message for too many years, the
// address reloaded, and a row's eclipse shown on the map.
//   node page_browser_test.mjs UMBRANT CHROMIUM [SCREENSHOT.png [CANON_SCREENSHOT.png]]
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(process.env.UMBRANT_PLAYWRIGHT_DIR + '/');
const { chromium } = require('playwright-core');

const [umbrant, chromiumPath, screenshot, canonScreenshot] = process.argv.slice(2);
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

// The command line's JSON for `args`.
function commandLine(args) {
  return JSON.parse(execFileSync(umbrant, args.concat(['--format', 'json', '-o', '-', '-q']),
                                 { maxBuffer: 1 << 26 }).toString());
}

// The canon's status line once it has its answer (rows or an error).
async function canonAnswered(page) {
  await page.waitForFunction(() => {
    const p = document.querySelector('#canon-status');
    return p && p.textContent !== '' && !p.textContent.startsWith('computing');
  }, null, { timeout: 20000 });
  return page.textContent('#canon-status');
}

// The timeline's picture once it has loaded: its natural width.
async function timelineWidth(page) {
  await page.waitForFunction(() => {
    const img = document.querySelector('#timeline');
    return img && img.getAttribute('src') && img.complete && img.naturalWidth > 0;
  }, null, { timeout: 20000 });
  return page.evaluate(() => document.querySelector('#timeline').naturalWidth);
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
  // Nothing but this server is asked (a blob: of its own, the timeline
  // fetched from it, is this page's memory).
  const elsewhere = [];
  page.on('request', (r) => {
    const own = 'http://127.0.0.1:' + port + '/';
    if (!r.url().startsWith(own) && !r.url().startsWith('blob:' + own)) elsewhere.push(r.url());
  });
  const base = 'http://127.0.0.1:' + port + '/';
  await page.goto(base);
  check(await page.isVisible('#map') && await page.isHidden('#canon-tab'),
        'the page opens on the map, the canon\'s tab hidden');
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
  const reference = commandLine(['--lat', lat.toFixed(4), '--lon', lon.toFixed(4),
                                 '--date', '2024-04-08']).eclipses[0];
  const shown = await page.textContent('#fact-duration td:last-child');
  check(shown === duration(reference.central_duration_s),
        'the duration ' + shown + ' is the command line\'s ' + reference.central_duration_s + ' s');
  // The distance from the central line and the depth in the path: shown
  // as the row gives them, and no line where it has none.
  const distanceRow = await page.$('#fact-from-the-central-line td:last-child');
  const depthRow = await page.$('#fact-depth-in-the-path td:last-child');
  if (reference.central_distance_km === undefined || reference.central_distance_km === null) {
    check(distanceRow === null, 'no distance from the central line where the row has none');
  } else {
    const km = reference.central_distance_km;
    const expected = Math.abs(km).toFixed(1) + ' km ' + (km < 0 ? 'S' : 'N');
    const text = distanceRow ? await distanceRow.textContent() : '';
    check(text === expected, 'the distance from the central line ' + text + ' is ' + expected);
  }
  if (reference.path_depth === undefined || reference.path_depth === null) {
    check(depthRow === null, 'no depth in the path where the row has none');
  } else {
    const text = depthRow ? await depthRow.textContent() : '';
    check(text === reference.path_depth.toFixed(3),
          'the depth in the path ' + text + ' is the command line\'s ' + reference.path_depth);
  }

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

  // The canon's tab: past the work limit its 400 message, then Dallas
  // from 1900 to 2100 in Chicago's time.
  await page.click('#tab-canon');
  await page.waitForSelector('#canon-tab:not([hidden])', { timeout: 20000 });
  check(await page.isHidden('#map-tab'), 'the canon\'s tab hides the map');
  await canonAnswered(page);
  await page.fill('#canon-lat', '32.78');
  await page.fill('#canon-lon', '-96.80');
  await page.fill('#canon-from', '1000');
  await page.fill('#canon-to', '2100');
  await page.click('#canon-show');
  await page.waitForSelector('#canon-status.error', { timeout: 20000 });
  check((await page.textContent('#canon-status')) === 'umbrant serve: at most 500 years per request',
        'too many years give the server\'s message: ' + (await page.textContent('#canon-status')));
  check((await page.$$('#canon-table tbody tr')).length === 0, 'and no rows');

  await page.fill('#canon-from', '1900');
  await page.click('#canon-show');
  await page.waitForSelector('#canon-table tbody tr', { timeout: 20000 });
  const canon = commandLine(['--lat', '32.78', '--lon', '-96.80', '--from', '1900', '--to', '2100',
                             '--tz', 'America/Chicago']).eclipses;
  const rowCount = (await page.$$('#canon-table tbody tr')).length;
  check(rowCount === canon.length, rowCount + ' rows, as the command line\'s ' + canon.length);
  const total = canon.find((e) => e.date === '2024-04-08');
  const cells = await page.$$eval('#canon-2024-04-08 td', (tds) => tds.map((td) => td.textContent));
  check(cells[1] === 'total', 'the row of 2024-04-08 is total: ' + cells[1]);
  check(cells[11] === duration(total.central_duration_s),
        'its duration ' + cells[11] + ' is the command line\'s ' + total.central_duration_s + ' s');
  check(cells[6] === total.max_time_local && cells[9] === 'CDT',
        'its greatest eclipse at ' + cells[6] + ' ' + cells[9] + ', as the command line\'s ' +
        total.max_time_local);
  const width = await timelineWidth(page);
  check(width === 1000, 'the SVG timeline is drawn, ' + width + ' px wide');
  const canonAddress = new URL(page.url()).searchParams;
  check(canonAddress.get('tab') === 'canon' && canonAddress.get('from') === '1900' &&
        canonAddress.get('to') === '2100' && canonAddress.get('tz') === 'America/Chicago' &&
        Number(canonAddress.get('lat')) === 32.78 && Number(canonAddress.get('lon')) === -96.8,
        'the address holds the tab, the place, the years and the zone: ' + canonAddress);
  if (canonScreenshot) {
    await page.evaluate(() => document.querySelector('#canon-2024-04-08').scrollIntoView({ block: 'center' }));
    await page.screenshot({ path: canonScreenshot });
  }

  const again = page.url();
  await page.goto(again);
  await page.waitForSelector('#canon-2024-04-08', { timeout: 20000 });
  check(page.url() === again, 'the reloaded canon\'s address is the same');
  check(await page.isVisible('#canon-tab') && await page.isHidden('#map-tab'),
        'the reloaded page opens the canon\'s tab');
  check((await page.inputValue('#canon-from')) === '1900' &&
        (await page.inputValue('#canon-to')) === '2100' &&
        (await page.inputValue('#canon-lat')) === '32.78' &&
        (await page.inputValue('#canon-lon')) === '-96.8' &&
        (await page.inputValue('#zone')) === 'America/Chicago',
        'the reloaded page keeps the place, the years and the zone');
  check((await page.$$('#canon-table tbody tr')).length === canon.length,
        'the reloaded page shows the rows again');
  check((await timelineWidth(page)) === 1000, 'the reloaded page draws the timeline again');

  // A link shared: another place, years and zone, opened afresh.
  await page.goto(base + '?tab=canon&date=1999-08-11&lat=48.14&lon=11.58&tz=Europe%2FBerlin' +
                  '&from=1999&to=2030');
  await page.waitForSelector('#canon-1999-08-11', { timeout: 20000 });
  const munich = commandLine(['--lat', '48.14', '--lon', '11.58', '--from', '1999', '--to', '2030',
                              '--tz', 'Europe/Berlin']).eclipses;
  check((await page.inputValue('#canon-from')) === '1999' &&
        (await page.inputValue('#canon-to')) === '2030' &&
        (await page.$$('#canon-table tbody tr')).length === munich.length &&
        (await page.textContent('#canon-1999-08-11 td:nth-child(10)')) === 'CEST',
        'a shared link opens its own canon: Munich 1999 to 2030, ' + munich.length + ' rows in CEST');
  await page.goto(again);
  await page.waitForSelector('#canon-2017-08-21', { timeout: 20000 });

  // A row of another eclipse than the map's: that eclipse on the map,
  // from the same place.
  const other = canon.find((e) => e.date === '2017-08-21');
  await page.click('#canon-2017-08-21');
  await page.waitForSelector('#map-tab:not([hidden])', { timeout: 20000 });
  await page.waitForFunction(() => document.querySelector('#contacts')?.textContent.includes('CDT') &&
                             document.querySelector('#type')?.textContent === 'partial',
                             null, { timeout: 20000 });
  check((await page.inputValue('#date')) === '2017-08-21', 'a row of the canon picks its eclipse');
  const picked = new URL(page.url()).searchParams;
  check(picked.get('tab') === null && picked.get('date') === '2017-08-21',
        'the address holds the map\'s tab and the eclipse: ' + picked);
  check((await page.textContent('#fact-magnitude td:last-child')) === other.magnitude.toFixed(4),
        'the panel shows the row\'s eclipse from the same place, magnitude ' + other.magnitude);
  // The panel's distance and depth for rows that carry them, null or
  // not: the server's answer for the place with the two fields set.
  const fieldCases = [
    { km: -12.34, depth: 0.1234, distance: '12.3 km S', shown: '0.123' },
    { km: 51.06, depth: 1.0004, distance: '51.1 km N', shown: '1.000' },
    { km: null, depth: null, distance: null, shown: null },
  ];
  for (const c of fieldCases) {
    await page.route('**/api/site?*', async (route) => {
      const response = await route.fetch();
      const json = await response.json();
      json.eclipses[0].central_distance_km = c.km;
      json.eclipses[0].path_depth = c.depth;
      await route.fulfill({ response, json });
    });
    await page.evaluate(() => { document.querySelector('#panel').textContent = ''; showPlace(); });
    await page.waitForSelector('#fact-magnitude', { timeout: 20000 });
    const distance = await page.$('#fact-from-the-central-line td:last-child');
    const depth = await page.$('#fact-depth-in-the-path td:last-child');
    check((distance ? await distance.textContent() : null) === c.distance &&
          (depth ? await depth.textContent() : null) === c.shown,
          'the panel writes ' + c.km + ' km and depth ' + c.depth + ' as ' + c.distance + ', ' + c.shown);
    await page.unrouteAll();
  }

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
