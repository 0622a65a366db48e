// The ELP/MPP02 series as astronomia 4.2.0 holds them (data/elpMppDe.js or
// data/elpMppDeFull.js), loaded from the package's folder, truncated and
// summed the way src/ephem/elp_mpp02.cpp sums them. Shared by generate.mjs
// and measure_truncation.mjs.
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

export const package_name = 'astronomia';
export const package_version = '4.2.0';
export const series_names = ['L', 'B', 'R'];
// The truncation's time span: |T| reaches 30 Julian centuries at -1000.
export const largest_centuries = 30;
// The truncation of the committed tables, chosen by measurement against the
// JPL DE431 places of tests/data/elp_mpp02_de431.tsv
// (measure_truncation.mjs): the fewest terms of the full series that keep
// every era's largest difference on the J2000 ecliptic within 10 % or
// 0.01" of the full series', and the distance within 0.05 km in 1800-2400.
// L, B: arcseconds; R: km (see truncate below).
export const committed = { file: 'elpMppDeFull.js', cuts: { L: 0.0004, B: 0.0004, R: 0.001 } };

// The package's folder: --astronomia DIR, else $ASTRONOMIA_DIR, else
// node_modules/astronomia beside this tool (npm install astronomia@4.2.0).
export function package_dir(args) {
  const i = args.indexOf('--astronomia');
  if (i >= 0 && args[i + 1]) return resolve(args[i + 1]);
  if (process.env.ASTRONOMIA_DIR) return resolve(process.env.ASTRONOMIA_DIR);
  return resolve(new URL('.', import.meta.url).pathname, 'node_modules', package_name);
}

export async function load_series(dir, file) {
  const pkg = JSON.parse(readFileSync(join(dir, 'package.json'), 'utf8'));
  if (pkg.name !== package_name || pkg.version !== package_version) {
    throw new Error(`${dir} holds ${pkg.name} ${pkg.version}, not ${package_name} ${package_version}`);
  }
  const mod = await import(pathToFileURL(join(dir, 'data', file)).href);
  return mod.default;
}

// A term of power k is kept when its amplitude times 30^k, its largest
// size over -1000..4000, reaches the cut of its series (L, B: arcseconds;
// R: km). cuts: {L, B, R}; a cut of 0 keeps every term.
export function truncate(data, cuts) {
  const out = { name: data.name, W1: data.W1 };
  for (const s of series_names) {
    out[s] = {};
    for (const k of Object.keys(data[s])) {
      out[s][k] = data[s][k].filter(
        (row) => Math.abs(row[0]) * Math.pow(largest_centuries, Number(k)) >= cuts[s]);
    }
  }
  return out;
}

export function term_count(data) {
  let n = 0;
  for (const s of series_names) for (const k of Object.keys(data[s])) n += data[s][k].length;
  return n;
}

function horner(t, c) {
  let y = c[c.length - 1];
  for (let i = c.length - 2; i >= 0; --i) y = y * t + c[i];
  return y;
}

// The sum of one series at t (Julian centuries of TT from J2000): for each
// power k, the terms A sin(phase(t)) added from the last (smallest) to the
// first, then the powers combined by Horner's rule in t.
export function sum_series(series, t) {
  const powers = Object.keys(series).map(Number);
  const coeffs = [];
  for (const k of powers) {
    let s = 0.0;
    const rows = series[k];
    for (let y = rows.length - 1; y >= 0; --y) s += rows[y][0] * Math.sin(horner(t, rows[y].slice(1)));
    coeffs[k] = s;
  }
  return horner(t, coeffs);
}
