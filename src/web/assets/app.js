// The page of mizor serve. The question lives in the address (/?from=…&to=…),
// so that an answer can be bookmarked and reloaded, and every new question is
// a step of the browser's history. Answers come from the JSON API alone;
// every name and message is put into the page as text (textContent), never
// as markup.
'use strict';

const RULES = {
  trunk: '幹線',
  local: '地交線',
  special_section: '特定区間',
  train_zone: '電車特定',
  loop: '山手･環状線',
};
const DISCOUNTS = { child: '小児', student: '学割' };
// One colour a ticket, repeated past the last.
const COLOURS = ['#1d5fa8', '#e07b00', '#2e8b3e', '#c0392b', '#7b4fb0', '#8c5a3c', '#d4508f', '#128a9a'];
const SVG_NS = 'http://www.w3.org/2000/svg';
// The parameters of a question, in the order of the address.
const QUESTION = ['from', 'to', 'via', 'line', 'k', 'discount', 'era', 'date'];

const $ = (id) => document.getElementById(id);

// An element with attributes and children (strings become text nodes).
function element(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
  for (const child of children) node.append(child);
  return node;
}

function svgElement(tag, attributes = {}, text) {
  const node = document.createElementNS(SVG_NS, tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, String(value));
  if (text !== undefined) node.textContent = text;
  return node;
}

const km = (value) => Number(value).toFixed(1);
const yen = (value) => `${value} 円`;

// The list a JSON API answers, or [] when it cannot be had.
async function fetchList(url) {
  try {
    const reply = await fetch(url);
    return reply.ok ? await reply.json() : [];
  } catch (error) {
    return [];
  }
}

function fillDatalist(id, names) {
  const list = $(id);
  list.replaceChildren(...names.map((name) => element('option', { value: name })));
}

// The first choice asks no era: the server answers in the era of the date, or today's.
function fillEras(eras) {
  $('era').replaceChildren(element('option', { value: '' }, '日付の運賃（既定: 今日）'),
    ...eras.map((name) => element('option', { value: name }, name)));
}

// The question of the form, as parameters; an era or a date not chosen is left out.
function formQuestion() {
  const question = new URLSearchParams();
  const add = (name, value) => {
    const text = value.trim();
    if (text !== '') question.append(name, text);
  };
  add('from', $('from').value);
  add('to', $('to').value);
  add('via', $('via').value);
  add('line', $('line1').value);
  add('line', $('line2').value);
  add('k', $('k').value);
  add('discount', $('discount').value);
  const era = $('era');
  if (era.selectedIndex > 0) add('era', era.value);
  add('date', $('date').value);
  return question;
}

function fillForm(params) {
  $('from').value = params.get('from') || '';
  $('to').value = params.get('to') || '';
  $('via').value = params.get('via') || '';
  const lines = params.getAll('line');
  $('line1').value = lines[0] || '';
  $('line2').value = lines[1] || '';
  $('k').value = params.get('k') || '';
  $('discount').value = params.get('discount') || '';
  const era = $('era');
  if (params.get('era')) era.value = params.get('era');
  else if (era.options.length > 0) era.selectedIndex = 0;
  $('date').value = params.get('date') || '';
}

// Only the parameters of a question, in their order.
function questionOf(params) {
  const question = new URLSearchParams();
  for (const name of QUESTION) for (const value of params.getAll(name)) question.append(name, value);
  return question;
}

function showError(message) {
  const box = $('error');
  box.textContent = message;
  box.hidden = false;
}

function clearError() {
  $('error').hidden = true;
  $('error').textContent = '';
}

// The route as its legs: each line between the stations it joins.
function legsText(route) {
  return route.legs.reduce((text, leg) => `${text} ─${leg.line}→ ${leg.to}`, route.legs[0].from);
}

function routeText(route) {
  return `${legsText(route)}  ${km(route.km)} km ${route.unit}`;
}

// The junctions of a route: none, one name, or a list of names.
function junctionsOf(route) {
  if (route.junction === null) return [];
  return Array.isArray(route.junction) ? route.junction : [route.junction];
}

// A fare that rests on an inferred row of the era's tables: its mark and what it means.
const INFERRED = '推定';
const INFERRED_NOTE = 'この運賃は資料に確かな値のない表の行（推定した値）によります';

function throughText(answer) {
  const t = answer.through;
  let text = `${t.ticketed_from}-${t.ticketed_to}  ${km(t.km)} km ${t.unit}  ${RULES[t.rule] || t.rule}  ${yen(t.full_fare)}`;
  if (answer.discount !== 'none') text += ` → ${DISCOUNTS[answer.discount]} ${yen(t.fare)}`;
  if (t.provenance === 'inferred') text += `  ${INFERRED}`;
  return text;
}

// The mark column: the rule's mark, and 推定 with its meaning on hover and tap.
function markCell(t) {
  const td = cell('印', t.mark, 'mark');
  if (t.provenance === 'inferred') {
    const mark = element('abbr', { class: 'inferred', title: INFERRED_NOTE, tabindex: '0' }, INFERRED);
    // A tap shows what a hover shows, and a second tap hides it.
    mark.addEventListener('click', () => {
      mark.textContent = mark.textContent === INFERRED ? `${INFERRED}: ${INFERRED_NOTE}` : INFERRED;
    });
    td.append(t.mark ? ' ' : '', mark);
  }
  return td;
}

function showSummary(answer) {
  const summary = $('summary');
  const c = answer.cheapest;
  if (c.saving <= 0) {
    summary.replaceChildren('通し乗車券がいちばん安く、分割しても安くなりません');
    return;
  }
  summary.replaceChildren(
    '最安: ', element('span', { id: 'count' }, String(c.count)), ' 枚で ',
    element('span', { id: 'total' }, String(c.total)), ' 円、通しより ',
    element('span', { id: 'saving', class: 'saving' }, String(c.saving)), ' 円安くなります');
}

function cell(label, text, className) {
  const attributes = { 'data-label': label };
  if (className) attributes.class = className;
  return element('td', attributes, text);
}

function showTickets(answer) {
  const discounted = answer.discount !== 'none';
  $('discount-head').hidden = !discounted;
  $('discount-head').textContent = discounted ? DISCOUNTS[answer.discount] : '';
  const rows = answer.cheapest.tickets.map((t, i) => {
    const swatch = element('span', { class: 'swatch' });
    swatch.style.background = COLOURS[i % COLOURS.length];
    const number = element('td', { 'data-label': '番号', class: 'index' }, swatch, String(i + 1));
    const row = element('tr', {},
      number,
      cell('区間', `${t.from}–${t.to}`, 'section'),
      cell('券面', `${t.ticketed_from}-${t.ticketed_to}`, 'ticketed'),
      cell('キロ', km(t.km), 'number km'),
      cell('規則', RULES[t.rule] || t.rule, 'rule'),
      markCell(t),
      cell('運賃', yen(t.full_fare), 'number full-fare'));
    if (discounted) row.append(cell(DISCOUNTS[answer.discount], yen(t.fare), 'number fare'));
    return row;
  });
  $('tickets').tBodies[0].replaceChildren(...rows);
  $('tickets-box').hidden = answer.cheapest.saving <= 0;
}

// The tickets down a line: each stop where a ticket begins or ends, the
// tickets as coloured spans with their fares, the through ticket beside them.
function drawDiagram(answer) {
  const tickets = answer.cheapest.tickets;
  const totalKm = tickets.reduce((sum, t) => sum + t.km, 0) || 1;
  const scale = Math.min(3, 300 / totalKm);
  const heights = tickets.map((t) => Math.max(44, t.km * scale));
  const top = 34;
  const height = top + heights.reduce((a, b) => a + b, 0) + 24;
  const lineX = 150;
  const svg = svgElement('svg', { viewBox: `0 0 360 ${height}`, role: 'img', 'aria-label': '乗車券の分け方' });
  const fare = (t) => (answer.discount === 'none' ? yen(t.full_fare) : yen(t.fare));
  svg.append(svgElement('text', { x: 4, y: 16, 'font-size': 12, fill: '#555' },
    `通し ${fare(answer.through)} / 分割 ${yen(answer.cheapest.total)}`));
  // The through ticket: one grey span from end to end.
  const middle = (top + height - 24) / 2;
  svg.append(svgElement('rect', { x: 20, y: top, width: 8, height: height - top - 24, fill: '#b8bec6' }));
  svg.append(svgElement('text', { x: 44, y: middle, 'font-size': 12, fill: '#555', 'text-anchor': 'middle',
    transform: `rotate(-90 44 ${middle})` }, `通し乗車券 ${fare(answer.through)}`));
  let y = top;
  const stops = [{ name: tickets[0].from, y, end: true }];
  tickets.forEach((t, i) => {
    const h = heights[i];
    const span = svgElement('rect', { x: lineX - 8, y, width: 16, height: h, fill: COLOURS[i % COLOURS.length] });
    span.append(svgElement('title', {}, `${t.from}–${t.to} ${km(t.km)} km ${fare(t)}`));
    svg.append(span);
    svg.append(svgElement('text', { x: lineX + 18, y: y + h / 2, 'font-size': 14, 'font-weight': 'bold',
      'dominant-baseline': 'middle' }, fare(t)));
    svg.append(svgElement('text', { x: lineX + 18, y: y + h / 2 + 15, 'font-size': 11, fill: '#555',
      'dominant-baseline': 'middle' }, `${km(t.km)} km ${t.mark}`.trim()));
    y += h;
    stops.push({ name: t.to, y, end: i === tickets.length - 1 });
  });
  for (const stop of stops) {
    svg.append(svgElement('circle', { cx: lineX, cy: stop.y, r: stop.end ? 7 : 5, fill: '#fff', stroke: '#1a1a1a',
      'stroke-width': 2 }));
    svg.append(svgElement('text', { x: lineX - 14, y: stop.y, 'font-size': 13, 'text-anchor': 'end',
      'dominant-baseline': 'middle', 'font-weight': stop.end ? 'bold' : 'normal' }, stop.name));
  }
  $('diagram').replaceChildren(svg);
}

// The survey of the answer's own route: its ends, its lines and its junctions.
function surveyQuery(answer, question) {
  const query = new URLSearchParams();
  query.append('from', answer.from);
  query.append('to', answer.to);
  for (const line of answer.route.lines) query.append('line', line);
  for (const junction of junctionsOf(answer.route)) query.append('via', junction);
  for (const name of ['k', 'discount', 'era', 'date']) if (question.get(name)) query.append(name, question.get(name));
  return query;
}

// The era an answer was priced in, as the footer names it.
function eraText(era) {
  if (!era.from) return `運賃は ${era.name}（組み込みの運賃表）と規則ファイルによる計算です。`;
  return `運賃は ${era.name}（${era.from}〜${era.to || ''}）の運賃表による計算です。`;
}

function showAnswer(answer, question) {
  $('journey').textContent = `${answer.from} → ${answer.to}`;
  $('route').textContent = routeText(answer.route);
  $('through').textContent = throughText(answer);
  $('through').title = answer.through.provenance === 'inferred' ? INFERRED_NOTE : '';
  showSummary(answer);
  showTickets(answer);
  drawDiagram(answer);
  const link = new URLSearchParams(question);
  link.append('survey', '1');
  $('survey-link').href = `/?${link}`;
  $('answer').hidden = false;
  $('footer-era').textContent = eraText(answer.era);
  document.title = `${answer.from} → ${answer.to} | 最低分割運賃の検索 MIZOR`;
}

function showSurvey(answer, question) {
  $('survey-title').textContent = `${legsText(answer.route)} のすべての区間`;
  const picture = element('object', { type: 'image/svg+xml', data: `/api/survey.svg?${surveyQuery(answer, question)}` },
    '図を表示できません');
  picture.addEventListener('load', () => {
    const root = picture.contentDocument && picture.contentDocument.documentElement;
    if (!root) return;
    picture.width = root.getAttribute('width');
    picture.height = root.getAttribute('height');
  });
  $('survey-box').replaceChildren(picture);
  $('survey').hidden = false;
}

function hideAnswer() {
  $('answer').hidden = true;
  $('survey').hidden = true;
  $('survey-box').replaceChildren();
}

let shown = 0;  // the number of the latest question, so that a late answer to an older one is dropped

// Shows the answer to the question of an address.
async function show(search) {
  const params = new URLSearchParams(search);
  fillForm(params);
  const question = questionOf(params);
  const number = ++shown;
  clearError();
  if (![...question.keys()].length) {
    hideAnswer();
    document.body.dataset.shown = '';
    return;
  }
  $('status').textContent = '計算中…';
  let reply;
  let body = null;
  try {
    reply = await fetch(`/api/split?${question}`);
    body = await reply.json();
  } catch (error) {
    reply = null;
  }
  if (number !== shown) return;
  $('status').textContent = '';
  if (!reply || !reply.ok || !body || body.error) {
    hideAnswer();
    showError(body && body.error ? body.error : 'サーバーから答えを受け取れません');
  } else {
    showAnswer(body, question);
    if (params.get('survey')) showSurvey(body, question);
    else {
      $('survey').hidden = true;
      $('survey-box').replaceChildren();
    }
  }
  document.body.dataset.shown = search.replace(/^[?]/, '');
}

function go(search) {
  const address = `/?${search}`;
  if (address !== location.pathname + location.search) history.pushState(null, '', address);
  show(search);
}

async function start() {
  const [stations, lines, eras] = await Promise.all(
    [fetchList('/api/stations'), fetchList('/api/lines'), fetchList('/api/eras')]);
  fillDatalist('stations', stations);
  fillDatalist('lines', lines);
  fillEras(eras);
  $('question').addEventListener('submit', (event) => {
    event.preventDefault();
    go(formQuestion().toString());
  });
  $('survey-link').addEventListener('click', (event) => {
    event.preventDefault();
    go(new URL($('survey-link').href).search.slice(1));
  });
  window.addEventListener('popstate', () => show(location.search));
  await show(location.search);
  document.body.dataset.ready = 'true';
}

start();
