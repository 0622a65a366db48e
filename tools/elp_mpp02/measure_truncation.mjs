// Measures a truncation of the ELP/MPP02 series against the JPL DE431
// places of tests/data/elp_mpp02_de431.tsv: the largest difference per era
// in longitude (arcseconds of great circle) and latitude (arcseconds) on the
// mean ecliptic and equinox of date and on the mean ecliptic and equinox of
// J2000 (the authors' P, Q rotation, as src/ephem/elp_mpp02.cpp does it),
// the distance (km), and the number of terms kept.
//   node tools/elp_mpp02/measure_truncation.mjs --astronomia DIR \
//        [--full | --abridged] [--cut-l ARCSEC] [--cut-b ARCSEC] [--cut-r KM] [--rows] [--tsv]
// Without --full or --abridged: the committed tables' truncation
// (elp_series.mjs, committed); --full: data/elpMppDeFull.js, --abridged:
// data/elpMppDe.js, each cut by the --cut options (default 0, every term).
// --tsv prints one line: terms, then per era the J2000 longitude, the
// J2000 latitude and the distance.
import { readFileSync } from 'node:fs';
import { committed, load_series, package_dir, sum_series, term_count, truncate } from './elp_series.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const chosen = !args.includes('--full') && !args.includes('--abridged');
const file = chosen ? committed.file : args.includes('--full') ? 'elpMppDeFull.js' : 'elpMppDe.js';
const cuts = chosen ? committed.cuts
  : { L: option('--cut-l', 0), B: option('--cut-b', 0), R: option('--cut-r', 0) };
const series = truncate(await load_series(package_dir(args), file), cuts);
const fixture = new URL('../../tests/data/elp_mpp02_de431.tsv', import.meta.url);
const rows = readFileSync(fixture, 'utf8').split('\n')
  .filter((l) => l && !l.startsWith('#') && !l.startsWith('jd')).map((l) => l.split('\t').map(Number));

const arcsec_per_rad = 180 * 3600 / Math.PI;
const deg = Math.PI / 180;
const poly = (c, t) => c.reduceRight((a, x) => a * t + x, 0);
// The ecliptic of date against that of J2000 (Laskar, as the authors give
// them), the same coefficients as src/ephem/elp_mpp02.cpp.
const p_coefficients = [0.0, 0.10180391e-4, 0.47020439e-6, -0.5417367e-9, -0.2507948e-11, 0.463486e-14];
const q_coefficients = [0.0, -0.113469002e-3, 0.12372674e-6, 0.12654170e-8, -0.1371808e-11, -0.320334e-14];
const wrap = (d) => ((d % 360) + 540) % 360 - 180;

const eras = [[-1000, -500], [-500, 500], [500, 1800], [1800, 2400], [2400, 3500], [3500, 4001]];
const worst = eras.map(() => ({ lon: 0, lat: 0, dist: 0, lon2000: 0, lat2000: 0, n: 0 }));
for (const [jd, lon, lat, dist, lon2000, lat2000] of rows) {
  const t = (jd - 2451545.0) / 36525.0;
  const year = 2000 + t * 100;
  const pa = t * (5029.0966 - 0.29965 + t * (1.1120 + t * (0.000077 + t * -0.00002353)));
  const sl = sum_series(series.L, t);
  const v = poly(series.W1, t) + (sl + pa) / arcsec_per_rad;
  const dl = wrap(v / deg - lon);
  const u = sum_series(series.B, t) / arcsec_per_rad;
  const r = sum_series(series.R, t);
  // J2000 ecliptic: (V without the precession, U, r) turned by P, Q.
  const v0 = poly(series.W1, t) + sl / arcsec_per_rad;
  const x = r * Math.cos(v0) * Math.cos(u), y = r * Math.sin(v0) * Math.cos(u), z = r * Math.sin(u);
  const p = poly(p_coefficients, t), q = poly(q_coefficients, t);
  const root = Math.sqrt(1 - p * p - q * q);
  const X = (1 - 2 * p * p) * x + 2 * p * q * y + 2 * p * root * z;
  const Y = 2 * p * q * x + (1 - 2 * q * q) * y - 2 * q * root * z;
  const Z = -2 * p * root * x + 2 * q * root * y + (1 - 2 * p * p - 2 * q * q) * z;
  const dl2000 = wrap(Math.atan2(Y, X) / deg - lon2000);
  const db2000 = Math.atan2(Z, Math.hypot(X, Y)) / deg - lat2000;
  const e = eras.findIndex(([a, z]) => year >= a && year < z);
  const w = worst[e];
  w.lon = Math.max(w.lon, Math.abs(dl * 3600 * Math.cos(lat * deg)));
  w.lat = Math.max(w.lat, Math.abs((u / deg - lat) * 3600));
  w.dist = Math.max(w.dist, Math.abs(r - dist));
  w.lon2000 = Math.max(w.lon2000, Math.abs(dl2000 * 3600 * Math.cos(lat2000 * deg)));
  w.lat2000 = Math.max(w.lat2000, Math.abs(db2000 * 3600));
  w.n++;
  if (args.includes('--rows')) {
    console.log(year.toFixed(1), (dl * 3600).toFixed(4), ((u / deg - lat) * 3600).toFixed(4),
      (r - dist).toFixed(4), (dl2000 * 3600).toFixed(4), (db2000 * 3600).toFixed(4));
  }
}
if (args.includes('--tsv')) {
  console.log([term_count(series)].concat(worst.flatMap((w) =>
    [w.lon2000.toFixed(3), w.lat2000.toFixed(3), w.dist.toFixed(3)])).join('\t'));
} else {
  console.log(`terms ${term_count(series)}`);
  eras.forEach(([a, z], i) => {
    const w = worst[i];
    console.log(`${a}..${z - 1}\t${w.n} rows\tof date: lon ${w.lon.toFixed(3)}" lat ${w.lat.toFixed(3)}"` +
      `\tJ2000: lon ${w.lon2000.toFixed(3)}" lat ${w.lat2000.toFixed(3)}"\tdist ${w.dist.toFixed(3)} km`);
  });
}
