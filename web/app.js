// The page of umbrant serve: a map without tiles (coastlines and a
// graticule), the eclipse's path where the server has it, and for a place
// clicked the command line's own answer for that site, shown as its table.
'use strict';

const state = { date: '2024-04-08', lat: null, lon: null, zone: '' };
const browserZone = Intl.DateTimeFormat().resolvedOptions().timeZone || '';

const map = L.map('map', { worldCopyJump: true, zoomSnap: 0.25 }).setView([30, -40], 2);
const pathLayer = L.layerGroup().addTo(map);
let marker = null;

function setStatus(text) { document.getElementById('status').textContent = text; }

// The address holds the state: ?date=2024-04-08&lat=32.78&lon=-96.8&tz=America/Chicago
function readAddress() {
  const q = new URLSearchParams(location.search);
  if (q.get('date')) state.date = q.get('date');
  if (q.get('lat') !== null && q.get('lon') !== null) {
    state.lat = Number(q.get('lat'));
    state.lon = Number(q.get('lon'));
  }
  state.zone = q.get('tz') || '';
}

function writeAddress() {
  const q = new URLSearchParams();
  q.set('date', state.date);
  if (state.lat !== null) { q.set('lat', String(state.lat)); q.set('lon', String(state.lon)); }
  if (state.zone) q.set('tz', state.zone);
  history.replaceState(null, '', '?' + q.toString());
}

async function getJson(url) {
  const res = await fetch(url);
  const body = await res.json().catch(() => ({ error: res.statusText }));
  return { status: res.status, body };
}

function drawGraticule() {
  const style = { color: '#9ab', weight: 0.6, interactive: false };
  for (let lat = -75; lat <= 75; lat += 15) {
    L.polyline([[lat, -180], [lat, 180]], style).addTo(map);
  }
  for (let lon = -180; lon <= 180; lon += 15) {
    const line = [];
    for (let lat = -85; lat <= 85; lat += 5) line.push([lat, lon]);
    L.polyline(line, style).addTo(map);
  }
}

async function drawCoast() {
  const { status, body } = await getJson('/api/coast?west=-180&south=-90&east=180&north=90');
  if (status !== 200) return;
  L.geoJSON(body, { style: { color: '#456', weight: 0.8 }, interactive: false }).addTo(map);
}

async function drawPath() {
  pathLayer.clearLayers();
  const { status, body } = await getJson('/api/path?date=' + encodeURIComponent(state.date));
  if (status !== 200) return;
  // The central line bold, the limits of the path plain and at Delta T's
  // +-sigma dashed, the path itself lightly filled, the rest thin.
  const style = (f) => {
    const kind = (f.properties && f.properties.kind) || '';
    if (kind === 'central_line') return { color: '#900', weight: 2.5 };
    if (kind === 'umbral_path') return { color: '#c30', weight: 0, fillOpacity: 0.25 };
    if (kind.startsWith('umbral_path_')) return { stroke: false, fill: false };
    if (kind.endsWith('_sigma')) return { color: '#c30', weight: 1, dashArray: '4 4' };
    if (kind === 'northern_limit' || kind === 'southern_limit') return { color: '#c30', weight: 1.5 };
    return { color: '#d80', weight: 1, fillOpacity: 0 };
  };
  L.geoJSON(body, { style, interactive: false }).addTo(pathLayer);
}

function zoneOptions() {
  const select = document.getElementById('zone');
  const zones = ['', 'lmt'].concat(
    typeof Intl.supportedValuesOf === 'function' ? Intl.supportedValuesOf('timeZone') : []);
  for (const z of zones) {
    const o = document.createElement('option');
    o.value = z;
    o.textContent = z === '' ? 'this browser\'s zone (' + browserZone + ')'
                  : z === 'lmt' ? 'local mean time' : z;
    select.appendChild(o);
  }
  if (state.zone && !zones.includes(state.zone)) {
    const o = document.createElement('option');
    o.value = o.textContent = state.zone;
    select.appendChild(o);
  }
  select.value = state.zone;
  select.addEventListener('change', () => { state.zone = select.value; writeAddress(); showPlace(); });
}

// "3 min 52.6 s" for 232.6.
function duration(seconds) {
  const minutes = Math.floor(seconds / 60);
  const rest = (seconds - 60 * minutes).toFixed(1);
  return minutes > 0 ? minutes + ' min ' + rest + ' s' : rest + ' s';
}

function cell(row, text) {
  const td = document.createElement('td');
  td.textContent = text === undefined || text === null ? '' : String(text);
  row.appendChild(td);
}

function showEclipse(e, zoneAsked) {
  const panel = document.getElementById('panel');
  panel.textContent = '';
  const head = document.createElement('p');
  head.innerHTML = '';
  const type = document.createElement('span');
  type.className = 'type';
  type.id = 'type';
  type.textContent = e.type;
  head.append(e.date_local || e.date, ' ', type);
  panel.appendChild(head);
  const facts = document.createElement('table');
  facts.id = 'facts';
  const zoneText = e.zone_abbreviation_local || '';
  const rows = [
    ['magnitude', e.magnitude.toFixed(4)],
    ['obscuration', (100 * e.obscuration).toFixed(1) + ' %'],
    ['duration', e.central_duration_s !== undefined && e.central_duration_s !== null
      ? duration(e.central_duration_s) : '–'],
    ['Delta T', e.delta_t_s + ' s' + (e.delta_t_sigma_s !== undefined ? ', sigma ' + e.delta_t_sigma_s + ' s' : '')],
    ['within one sigma', e.type_within_sigma || ''],
  ];
  for (const [name, value] of rows) {
    const tr = document.createElement('tr');
    cell(tr, name);
    cell(tr, value);
    tr.id = 'fact-' + name.replace(/ /g, '-');
    facts.appendChild(tr);
  }
  panel.appendChild(facts);
  const table = document.createElement('table');
  table.id = 'contacts';
  const header = document.createElement('tr');
  for (const h of ['', 'cut', 'local', 'UT', 'alt', 'az']) {
    const th = document.createElement('th');
    th.textContent = h;
    header.appendChild(th);
  }
  table.appendChild(header);
  const local = (t) => (t ? t + (zoneText ? ' ' + zoneText : '') : '');
  const instants = [
    ['C1', e.begin_kind, e.begin_time_local, e.begin_time_ut, e.begin_sun_altitude_deg, e.begin_sun_azimuth_deg],
    ['C2', e.c2_kind, e.c2_time_local, e.c2_time_ut, e.c2_sun_altitude_deg, e.c2_sun_azimuth_deg],
    ['max', '', e.max_time_local, e.max_time_ut, e.sun_altitude_deg, e.sun_azimuth_deg],
    ['C3', e.c3_kind, e.c3_time_local, e.c3_time_ut, e.c3_sun_altitude_deg, e.c3_sun_azimuth_deg],
    ['C4', e.end_kind, e.end_time_local, e.end_time_ut, e.end_sun_altitude_deg, e.end_sun_azimuth_deg],
  ];
  for (const [name, kind, t_local, t_ut, alt, az] of instants) {
    if (!t_ut) continue;
    const tr = document.createElement('tr');
    cell(tr, name);
    cell(tr, kind === 'contact' ? '' : kind);
    cell(tr, local(t_local));
    cell(tr, t_ut);
    cell(tr, alt);
    cell(tr, az);
    table.appendChild(tr);
  }
  panel.appendChild(table);
  const note = document.createElement('p');
  note.className = 'hint';
  note.textContent = 'Local times in ' + (zoneAsked || 'UT') + (zoneText ? ' (' + e.utc_offset_local + ' at greatest eclipse)' : '') +
    '; alt, az: the Sun\'s altitude and azimuth, degrees.';
  panel.appendChild(note);
}

let asked = 0;
async function showPlace() {
  if (state.lat === null) return;
  const mine = ++asked;
  if (marker) marker.remove();
  marker = L.circleMarker([state.lat, state.lon], { radius: 5, color: '#000' }).addTo(map);
  const zone = state.zone || browserZone;
  const q = new URLSearchParams({ lat: state.lat.toFixed(4), lon: state.lon.toFixed(4), date: state.date });
  if (zone) q.set('tz', zone);
  setStatus('computing…');
  let { status, body } = await getJson('/api/site?' + q.toString());
  if (status === 400 && !state.zone && zone) {  // a browser zone the database lacks: UT only
    q.delete('tz');
    ({ status, body } = await getJson('/api/site?' + q.toString()));
  }
  if (mine !== asked) return;
  const panel = document.getElementById('panel');
  if (status !== 200) {
    panel.innerHTML = '';
    const p = document.createElement('p');
    p.className = 'error';
    p.textContent = body.error || ('error ' + status);
    panel.appendChild(p);
    setStatus('');
    return;
  }
  setStatus('');
  if (body.eclipses.length === 0) {
    panel.innerHTML = '';
    const p = document.createElement('p');
    p.id = 'type';
    p.textContent = 'no eclipse seen from here';
    panel.appendChild(p);
    return;
  }
  showEclipse(body.eclipses[0], q.get('tz'));
}

async function eclipsePicker() {
  const year = document.getElementById('year');
  const pick = document.getElementById('pick');
  const fill = async () => {
    const { status, body } = await getJson('/api/eclipses?from=' + year.value + '&to=' + year.value);
    if (status !== 200) return false;
    pick.textContent = '';
    for (const e of body.eclipses || []) {
      const o = document.createElement('option');
      o.value = e.date;
      o.textContent = e.date + ' ' + (e.type || '');
      pick.appendChild(o);
    }
    pick.value = state.date;
    return true;
  };
  year.value = state.date.slice(0, state.date.lastIndexOf('-', state.date.length - 4));
  if (!(await fill())) return;
  document.getElementById('picker-label').hidden = false;
  year.addEventListener('change', fill);
  pick.addEventListener('change', () => { chooseDate(pick.value); });
}

function chooseDate(date) {
  state.date = date;
  document.getElementById('date').value = date;
  writeAddress();
  drawPath();
  showPlace();
}

readAddress();
document.getElementById('date').value = state.date;
document.getElementById('date').addEventListener('change', (ev) => chooseDate(ev.target.value.trim()));
map.on('click', (ev) => {
  state.lat = Math.round(ev.latlng.lat * 1e4) / 1e4;
  state.lon = Math.round(L.Util.wrapNum(ev.latlng.lng, [-180, 180], true) * 1e4) / 1e4;
  writeAddress();
  showPlace();
});
zoneOptions();
drawGraticule();
drawCoast();
drawPath();
eclipsePicker();
showPlace();
writeAddress();
