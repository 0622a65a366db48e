// The page of umbrant serve, in two tabs. The map: without tiles
// (coastlines and a graticule), the eclipse's path where the server has
// it, and for a place clicked the command line's own answer for that
// site, shown as its table. The canon of a place: its eclipses over a
// range of years as rows, and the command line's SVG timeline beside them.
'use strict';

const defaultYears = { from: '1900', to: '2100' };
const state = { tab: 'map', date: '2024-04-08', lat: null, lon: null, zone: '',
                from: defaultYears.from, to: defaultYears.to };
const browserZone = Intl.DateTimeFormat().resolvedOptions().timeZone || '';

const map = L.map('map', { worldCopyJump: true, zoomSnap: 0.25 }).setView([30, -40], 2);
const pathLayer = L.layerGroup().addTo(map);
let marker = null;

function setStatus(text) { document.getElementById('status').textContent = text; }

// The address holds the state: ?date=2024-04-08&lat=32.78&lon=-96.8&tz=America/Chicago,
// and for the canon's tab tab=canon&from=1900&to=2100 too.
function readAddress() {
  const q = new URLSearchParams(location.search);
  if (q.get('tab') === 'canon') state.tab = 'canon';
  if (q.get('date')) state.date = q.get('date');
  if (q.get('lat') !== null && q.get('lon') !== null) {
    state.lat = Number(q.get('lat'));
    state.lon = Number(q.get('lon'));
  }
  state.zone = q.get('tz') || '';
  if (q.get('from') !== null) state.from = q.get('from');
  if (q.get('to') !== null) state.to = q.get('to');
}

function writeAddress() {
  const q = new URLSearchParams();
  if (state.tab === 'canon') q.set('tab', 'canon');
  q.set('date', state.date);
  if (state.lat !== null) { q.set('lat', String(state.lat)); q.set('lon', String(state.lon)); }
  if (state.zone) q.set('tz', state.zone);
  if (state.tab === 'canon' || state.from !== defaultYears.from || state.to !== defaultYears.to) {
    q.set('from', state.from);
    q.set('to', state.to);
  }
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
  select.addEventListener('change', () => {
    state.zone = select.value;
    writeAddress();
    if (state.tab === 'canon') showCanon(); else showPlace();
  });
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
  // Where the row has them (a central eclipse in the modern model): how
  // far the place lies north or south of the central line, and how deep
  // in the path (0 on the central line, 1 on a limit, more outside).
  if (e.central_distance_km !== undefined && e.central_distance_km !== null) {
    rows.push(['from the central line', Math.abs(e.central_distance_km).toFixed(1) + ' km ' +
               (e.central_distance_km < 0 ? 'S' : 'N')]);
  }
  if (e.path_depth !== undefined && e.path_depth !== null) {
    rows.push(['depth in the path', e.path_depth.toFixed(3)]);
  }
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
  setStatus('computing…');
  const { status, body } = await askSite(
    { lat: state.lat.toFixed(4), lon: state.lon.toFixed(4), date: state.date }, false);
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
  showEclipse(body.eclipses[0], body.time_zone);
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

// The zone of a request: the one chosen, else the browser's.
function askedZone() { return state.zone || browserZone; }

// /api/site with `params`, in the zone asked; a browser zone the
// database lacks (400 naming --tz) asked again in UT. `asText` for the SVG.
async function askSite(params, asText) {
  const q = new URLSearchParams(params);
  const zone = askedZone();
  if (zone) q.set('tz', zone);
  const ask = async () => {
    if (!asText) return getJson('/api/site?' + q.toString());
    const res = await fetch('/api/site?' + q.toString());
    if (res.status === 200) return { status: 200, body: await res.text() };
    return { status: res.status, body: await res.json().catch(() => ({ error: res.statusText })) };
  };
  let answer = await ask();
  if (answer.status === 400 && !state.zone && zone && String(answer.body.error).includes('--tz')) {
    q.delete('tz');
    answer = await ask();
  }
  return answer;
}

// "12:23:19", with "rise" or "set" where the horizon, not a contact,
// bounds it ("window": the edge of the traditional model's search).
function instant(t, kind) {
  if (!t) return '';
  const why = { sunrise: 'rise', sunset: 'set', window: 'window' }[kind];
  return why ? t + ' ' + why : t;
}

function canonRows(eclipses) {
  const table = document.getElementById('canon-table');
  table.textContent = '';
  const head = document.createElement('thead');
  const header = document.createElement('tr');
  for (const h of ['date', 'type', 'magnitude', 'obscuration', 'C1', 'C2', 'greatest', 'C3', 'C4',
                   'clock', 'Sun alt', 'duration']) {
    const th = document.createElement('th');
    th.textContent = h;
    header.appendChild(th);
  }
  head.appendChild(header);
  table.appendChild(head);
  const body = document.createElement('tbody');
  for (const e of eclipses) {
    const local = e.zone_abbreviation_local !== undefined;
    const tr = document.createElement('tr');
    tr.id = 'canon-' + e.date;
    if (e.date === state.date) tr.className = 'chosen';  // the map's eclipse
    cell(tr, local ? e.date_local : e.date);
    cell(tr, e.type);
    cell(tr, e.magnitude.toFixed(4));
    cell(tr, (100 * e.obscuration).toFixed(1) + ' %');
    cell(tr, instant(local ? e.begin_time_local : e.begin_time_ut, e.begin_kind));
    cell(tr, instant(local ? e.c2_time_local : e.c2_time_ut, e.c2_kind));
    cell(tr, local ? e.max_time_local : e.max_time_ut);
    cell(tr, instant(local ? e.c3_time_local : e.c3_time_ut, e.c3_kind));
    cell(tr, instant(local ? e.end_time_local : e.end_time_ut, e.end_kind));
    cell(tr, local ? e.zone_abbreviation_local : 'UT');
    cell(tr, e.sun_altitude_deg.toFixed(1) + '°');
    cell(tr, e.central_duration_s !== undefined && e.central_duration_s !== null
      ? duration(e.central_duration_s) : '');
    tr.addEventListener('click', () => selectEclipse(e.date));
    body.appendChild(tr);
  }
  table.appendChild(body);
}

function canonMessage(text, isError) {
  const p = document.getElementById('canon-status');
  p.textContent = text;
  p.className = isError ? 'error' : '';
}

let timelineUrl = null;
function showTimeline(svgText) {
  const img = document.getElementById('timeline');
  if (timelineUrl) URL.revokeObjectURL(timelineUrl);
  timelineUrl = svgText === null ? null
    : URL.createObjectURL(new Blob([svgText], { type: 'image/svg+xml' }));
  if (timelineUrl) {
    img.src = timelineUrl;
    img.alt = 'The eclipses seen from this place, as a timeline of magnitudes and the greatest of them';
  } else {
    img.removeAttribute('src');
    img.alt = '';
  }
}

// The canon of the place typed (as the command line takes it: 32.78,
// 32.78N, 32:46:48N) over the years typed: its rows, then its timeline.
let canonAsked = 0;
async function showCanon() {
  const lat = document.getElementById('canon-lat').value.trim();
  const lon = document.getElementById('canon-lon').value.trim();
  state.from = document.getElementById('canon-from').value.trim();
  state.to = document.getElementById('canon-to').value.trim();
  writeAddress();
  if (!lat || !lon) {
    canonMessage('Click a place on the map, or type its latitude and longitude.', false);
    return;
  }
  const mine = ++canonAsked;
  const params = { lat, lon, from: state.from };
  if (state.to) params.to = state.to;
  canonMessage('computing…', false);
  const { status, body } = await askSite(params, false);
  if (mine !== canonAsked) return;
  if (status !== 200) {
    document.getElementById('canon-table').textContent = '';
    showTimeline(null);
    canonMessage(body.error || ('error ' + status), true);
    return;
  }
  // The place as the command line read it becomes the page's place.
  state.lat = body.latitude_deg;
  state.lon = body.longitude_east_deg;
  writeAddress();
  canonRows(body.eclipses);
  const zone = body.time_zone ? ' in ' + body.time_zone : ' in UT';
  const north = Math.abs(body.latitude_deg) + '° ' + (body.latitude_deg < 0 ? 'S' : 'N');
  const east = Math.abs(body.longitude_east_deg) + '° ' + (body.longitude_east_deg < 0 ? 'W' : 'E');
  canonMessage(body.eclipses.length + ' eclipses seen from ' + north + ', ' + east + ', ' +
               body.first_year + ' to ' + body.last_year + ', times' + zone + '.', false);
  const svg = await askSite(Object.assign({}, params, { format: 'svg' }), true);
  if (mine !== canonAsked) return;
  showTimeline(svg.status === 200 ? svg.body : null);
  if (svg.status !== 200) canonMessage(svg.body.error || ('error ' + svg.status), true);
}

function fillCanonForm() {
  if (state.lat !== null) {
    document.getElementById('canon-lat').value = String(state.lat);
    document.getElementById('canon-lon').value = String(state.lon);
  }
  document.getElementById('canon-from').value = state.from;
  document.getElementById('canon-to').value = state.to;
}

function showTab(tab) {
  state.tab = tab;
  const canon = tab === 'canon';
  document.body.classList.toggle('canon', canon);
  document.getElementById('map-tab').hidden = canon;
  document.getElementById('canon-tab').hidden = !canon;
  document.getElementById('tab-map').setAttribute('aria-selected', String(!canon));
  document.getElementById('tab-canon').setAttribute('aria-selected', String(canon));
  writeAddress();
  if (canon) {
    fillCanonForm();
    showCanon();
  } else {
    map.invalidateSize();  // it had no size while hidden
  }
}

// A row of the canon: that eclipse on the map, seen from the same place.
function selectEclipse(date) {
  showTab('map');
  if (state.lat !== null) map.setView([state.lat, state.lon], Math.max(map.getZoom(), 3));
  chooseDate(date);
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
document.getElementById('tab-map').addEventListener('click', () => {
  showTab('map');
  showPlace();  // in the zone chosen meanwhile
});
document.getElementById('tab-canon').addEventListener('click', () => showTab('canon'));
document.getElementById('canon-form').addEventListener('submit', (ev) => {
  ev.preventDefault();
  showCanon();
});
zoneOptions();
drawGraticule();
drawCoast();
drawPath();
eclipsePicker();
showPlace();
showTab(state.tab);
