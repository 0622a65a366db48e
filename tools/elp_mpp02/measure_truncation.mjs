// Measures a truncation of the ELP/MPP02 series against the JPL DE431
// places of tests/data/elp_mpp02_de431.tsv (mean ecliptic and equinox of
// date): the largest difference per era in longitude and latitude
// (arcseconds) and distance (km), and the number of terms kept.
//   node tools/elp_mpp02/measure_truncation.mjs --astronomia DIR [--full] \
//        [--cut-l ARCSEC] [--cut-b ARCSEC] [--cut-r KM]
import { readFileSync } from 'node:fs';
import { load_series, package_dir, sum_series, term_count, truncate } from './elp_series.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const data = await load_series(package_dir(args), args.includes('--full') ? 'elpMppDeFull.js' : 'elpMppDe.js');
const series = truncate(data, { L: option('--cut-l', 0), B: option('--cut-b', 0), R: option('--cut-r', 0) });
const fixture = new URL('../../tests/data/elp_mpp02_de431.tsv', import.meta.url);
const rows = readFileSync(fixture, 'utf8').split('\n')
  .filter((l) => l && !l.startsWith('#') && !l.startsWith('jd')).map((l) => l.split('\t').map(Number));

const arcsec_per_rad = 180 * 3600 / Math.PI;
const deg = Math.PI / 180;
const eras = [[-1000, -500], [-500, 500], [500, 1800], [1800, 2400], [2400, 3500], [3500, 4001]];
const worst = eras.map(() => ({ lon: 0, lat: 0, dist: 0, n: 0 }));
for (const [jd, lon, lat, dist] of rows) {
  const t = (jd - 2451545.0) / 36525.0;
  const year = 2000 + t * 100;
  const pa = t * (5029.0966 - 0.29965 + t * (1.1120 + t * (0.000077 + t * -0.00002353)));
  const v = (series.W1.reduceRight((a, c) => a * t + c, 0)) + (sum_series(series.L, t) + pa) / arcsec_per_rad;
  let dl = ((v / deg - lon) % 360 + 540) % 360 - 180;
  const b = sum_series(series.B, t) / 3600;
  const r = sum_series(series.R, t);
  const e = eras.findIndex(([a, z]) => year >= a && year < z);
  const w = worst[e];
  w.lon = Math.max(w.lon, Math.abs(dl * 3600 * Math.cos(lat * deg)));
  w.lat = Math.max(w.lat, Math.abs((b - lat) * 3600));
  w.dist = Math.max(w.dist, Math.abs(r - dist));
  w.n++;
  if (args.includes('--rows')) console.log(year.toFixed(1), (dl * 3600).toFixed(4), ((b - lat) * 3600).toFixed(4), (r - dist).toFixed(4));
}
console.log(`terms ${term_count(series)}`);
eras.forEach(([a, z], i) => {
  const w = worst[i];
  console.log(`${a}..${z - 1}\t${w.n} rows\tlon ${w.lon.toFixed(3)}"\tlat ${w.lat.toFixed(3)}"\tdist ${w.dist.toFixed(3)} km`);
});
