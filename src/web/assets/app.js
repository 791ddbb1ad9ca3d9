// The page of mizor serve, loaded as a module: the document's side of the
// page. The question lives in the address (/?from=…&to=…), so that an answer
// can be bookmarked and reloaded, and every new question is a step of the
// browser's history. Answers come from the JSON API alone, and so do the
// words of its codes (/api/labels); every name and message is put into the
// page as text (textContent), never as markup. The texts, the address and
// the table are made by the pure modules beside this one (*.mjs), which
// Node's test runner checks.
import { eraText, errorMessage, junctionsOf, legsText, paidFare, routeText, throughText, km, yen } from './format.mjs';
import { formValuesOf, fromSurveyAddress, fromSurveyQuery, missingFields, missingMessage, questionFromForm, questionOf,
  surveyAddress, surveyQuery }
  from './address.mjs';
import { colourOf, discountHeading, savingOf, splitTicketNote, ticketRows } from './answer_table.mjs';
import { StationList } from './station_list.mjs';
import { cellTitle, surveySize } from './survey_view.mjs';

const SVG_NS = 'http://www.w3.org/2000/svg';
const FIELDS = ['from', 'to', 'via', 'line1', 'line2', 'k', 'discount', 'era', 'date'];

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

// The JSON of an API list: {value} or, when it cannot be had, {error} with
// what went wrong.
async function fetchJson(url) {
  try {
    const reply = await fetch(url);
    if (!reply.ok) return { error: `${url}（状態 ${reply.status}）` };
    return { value: await reply.json() };
  } catch (error) {
    return { error: `${url}（${error.message}）` };
  }
}

// Tells, above the form, which lists the page could not have: the page
// still asks, without their suggestions or words.
function showListFailures(failures) {
  const box = $('notice');
  box.textContent = failures.length ? `一覧を受け取れません: ${failures.join('、')}` : '';
  box.hidden = failures.length === 0;
}

function fillDatalist(id, names) {
  $(id).replaceChildren(...names.map((name) => element('option', { value: name })));
}

// The first choice asks no era: the server answers in the era of the date, or today's.
function fillEras(eras) {
  $('era').replaceChildren(element('option', { value: '' }, '日付の運賃（既定: 今日）'),
    ...eras.map((name) => element('option', { value: name }, name)));
}

// The form's values; the era is empty when none is chosen (the first).
function formValues() {
  const values = Object.fromEntries(FIELDS.map((id) => [id, $(id).value]));
  if ($('era').selectedIndex <= 0) values.era = '';
  return values;
}

function fillForm(params) {
  const values = formValuesOf(params);
  for (const id of FIELDS) if (id !== 'era') $(id).value = values[id];
  const era = $('era');
  if (values.era) era.value = values.era;
  else if (era.options.length > 0) era.selectedIndex = 0;
}

function showError(message) {
  const box = $('error');
  box.textContent = message;
  box.hidden = false;
}

function clearError() {
  $('error').hidden = true;
  $('error').textContent = '';
  for (const id of FIELDS) $(id).removeAttribute('aria-invalid');
}

function showSummary(answer) {
  const summary = $('summary');
  const saving = savingOf(answer);
  if (!saving) {
    summary.replaceChildren('通し乗車券がいちばん安く、分割しても安くなりません');
    return;
  }
  summary.replaceChildren(
    '最安: ', element('span', { id: 'count' }, String(saving.count)), ' 枚で ',
    element('span', { id: 'total' }, String(saving.total)), ' 円、通しより ',
    element('span', { id: 'saving', class: 'saving' }, String(saving.saving)), ' 円安くなります');
}

function showTickets(answer, labels) {
  const heading = discountHeading(answer, labels);
  $('discount-head').hidden = heading === '';
  $('discount-head').textContent = heading;
  const rows = ticketRows(answer, labels).map((row) => {
    const swatch = element('span', { class: `swatch ticket-${row.colour}` });
    const number = element('td', { 'data-label': '番号', class: 'index' }, swatch, String(row.number));
    const cells = row.cells.map((c) => {
      const td = element('td', { 'data-label': c.label, class: c.className }, c.text);
      if (c.title) {  // a hover shows it, and so does a tap
        td.title = c.title;
        td.addEventListener('click', () => { td.textContent = td.textContent === c.text ? `${c.text}: ${c.title}` : c.text; });
      }
      return td;
    });
    return element('tr', {}, number, ...cells);
  });
  $('tickets').tBodies[0].replaceChildren(...rows);
  $('tickets-box').hidden = !savingOf(answer);
}

// Under an answer of more than one ticket: how to travel on them.
function showSplitNote(answer, labels) {
  const note = splitTicketNote(answer, labels);
  $('split-note').hidden = !note;
  $('split-note-title').textContent = note ? note.title : '';
  $('split-note-lines').replaceChildren(...(note ? note.lines.map((line) => element('li', {}, line)) : []));
}

// The tickets down a line: each stop where a ticket begins or ends, the
// tickets as coloured spans with their fares, the through ticket beside them.
// The colours are the style sheet's (classes), not the script's.
function drawDiagram(answer) {
  const tickets = answer.cheapest.tickets;
  const totalKm = tickets.reduce((sum, t) => sum + t.km, 0) || 1;
  const scale = Math.min(3, 300 / totalKm);
  const heights = tickets.map((t) => Math.max(44, t.km * scale));
  const top = 34;
  const height = top + heights.reduce((a, b) => a + b, 0) + 24;
  const lineX = 150;
  const svg = svgElement('svg', { viewBox: `0 0 360 ${height}`, role: 'img', 'aria-label': '乗車券の分け方' });
  const fare = (t) => paidFare(answer, t);
  svg.append(svgElement('text', { x: 4, y: 16, 'font-size': 12, class: 'muted' },
    `通し ${fare(answer.through)} / 分割 ${yen(answer.cheapest.total)}`));
  // The through ticket: one grey span from end to end.
  const middle = (top + height - 24) / 2;
  svg.append(svgElement('rect', { x: 20, y: top, width: 8, height: height - top - 24, class: 'through-span' }));
  svg.append(svgElement('text', { x: 44, y: middle, 'font-size': 12, class: 'muted', 'text-anchor': 'middle',
    transform: `rotate(-90 44 ${middle})` }, `通し乗車券 ${fare(answer.through)}`));
  let y = top;
  const stops = [{ name: tickets[0].from, y, end: true }];
  tickets.forEach((t, i) => {
    const h = heights[i];
    const span = svgElement('rect', { x: lineX - 8, y, width: 16, height: h, class: `ticket-${colourOf(i)}` });
    span.append(svgElement('title', {}, `${t.from}–${t.to} ${km(t.km)} km ${fare(t)}`));
    svg.append(span);
    svg.append(svgElement('text', { x: lineX + 18, y: y + h / 2, 'font-size': 14, 'font-weight': 'bold',
      'dominant-baseline': 'middle' }, fare(t)));
    svg.append(svgElement('text', { x: lineX + 18, y: y + h / 2 + 15, 'font-size': 11, class: 'muted',
      'dominant-baseline': 'middle' }, `${km(t.km)} km ${t.mark}`.trim()));
    y += h;
    stops.push({ name: t.to, y, end: i === tickets.length - 1 });
  });
  for (const stop of stops) {
    svg.append(svgElement('circle', { cx: lineX, cy: stop.y, r: stop.end ? 7 : 5, class: 'stop' }));
    svg.append(svgElement('text', { x: lineX - 14, y: stop.y, 'font-size': 13, 'text-anchor': 'end',
      'dominant-baseline': 'middle', 'font-weight': stop.end ? 'bold' : 'normal' }, stop.name));
  }
  $('diagram').replaceChildren(svg);
}

function showAnswer(answer, question, labels) {
  $('journey').textContent = `${answer.from} → ${answer.to}`;
  $('route').textContent = routeText(answer.route);
  $('through').textContent = throughText(answer, labels);
  showSummary(answer);
  showTickets(answer, labels);
  showSplitNote(answer, labels);
  drawDiagram(answer);
  $('survey-link').href = surveyAddress(question);
  $('from-link').href = fromSurveyAddress(question);
  $('answer').hidden = false;
  $('footer-era').textContent = eraText(answer.era);
  document.title = `${answer.from} → ${answer.to} | 最低分割運賃の検索 MIZOR`;
}

// The survey's picture: drawn at its own size, shown at the zoom chosen
// (scaled to the box's width unless another zoom is chosen). A tap or click
// on a cell shows below the picture what hovering over it shows.
class SurveyPicture {
  constructor(box) {
    this.box = box;
    this.natural = null;
  }

  show(url) {
    const picture = element('object', { type: 'image/svg+xml', data: url }, '図を表示できません');
    picture.addEventListener('load', () => this.loaded(picture));
    this.picture = picture;
    this.natural = null;
    $('survey-cell').textContent = '';
    this.box.replaceChildren(picture);
  }

  loaded(picture) {
    const doc = picture.contentDocument;
    const root = doc && doc.documentElement;
    if (!root || picture !== this.picture) return;
    this.natural = { width: Number(root.getAttribute('width')), height: Number(root.getAttribute('height')) };
    // Its viewBox scales it to the object's size.
    root.setAttribute('width', '100%');
    root.setAttribute('height', '100%');
    doc.addEventListener('click', (event) => this.tapped(event.target));
    this.fit();
    document.body.dataset.surveyShown = 'true';
  }

  tapped(target) {
    const text = cellTitle(target);
    if (text !== null) $('survey-cell').textContent = text;
  }

  fit() {
    if (!this.natural) return;
    const size = surveySize(this.natural, $('survey-zoom').value, this.box.clientWidth);
    this.picture.width = size.width;
    this.picture.height = size.height;
  }

  clear() {
    this.picture = null;
    this.natural = null;
    this.box.replaceChildren();
    $('survey-cell').textContent = '';
  }
}

const survey = new SurveyPicture($('survey-box'));

const ROUTE_NOTE = '行が発駅、列が着駅です。升目に重ねると（スマートフォンでは升目を押すと）、その区間の運賃が出ます。';
const FROM_NOTE = '駅の色が分割での節約率です。駅に重ねると（スマートフォンでは駅を押すと）、その区間の運賃が出ます。';

function showSurvey(answer, question) {
  $('survey-title').textContent = `${legsText(answer.route)} のすべての区間`;
  $('survey-note').textContent = ROUTE_NOTE;
  $('from-top').hidden = true;
  delete document.body.dataset.surveyShown;
  survey.show(`/api/survey.svg?${surveyQuery(answer, question, junctionsOf(answer.route))}`);
  $('survey').hidden = false;
}

// The 20 journeys from the departure with the largest saving, as a table.
function fillFromTable(journeys) {
  const rows = journeys.filter((j) => j.saving > 0).slice(0, 20).map((j, i) => {
    const row = document.createElement('tr');
    const cells = [i + 1, j.arrival, j.km.toFixed(1), `${j.through} 円`, `${j.cheapest} 円`, `${j.saving} 円`,
      j.tickets, j.splits.join('・')];
    for (const text of cells) row.append(element('td', {}, String(text)));
    return row;
  });
  $('from-table').tBodies[0].replaceChildren(...rows);
  $('from-top').hidden = rows.length === 0;
}

async function showFromSurvey(answer, question) {
  const query = fromSurveyQuery(answer, question);
  $('survey-title').textContent = `${answer.from} からの全区間`;
  $('survey-note').textContent = FROM_NOTE;
  delete document.body.dataset.surveyShown;
  survey.show(`/api/survey-from.svg?${query}`);
  $('survey').hidden = false;
  const list = await fetchJson(`/api/survey-from.json?${query}`);
  fillFromTable(list.value ? list.value.journeys : []);
}

function hideSurvey() {
  $('survey').hidden = true;
  survey.clear();
}

function hideAnswer() {
  $('answer').hidden = true;
  hideSurvey();
}

let labels = null;  // the words of the API's codes, once had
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
  let reply = null;
  let body = null;
  try {
    reply = await fetch(`/api/split?${question}`);
    body = await reply.json();
  } catch (error) {
    body = null;
  }
  if (number !== shown) return;
  $('status').textContent = '';
  if (!reply || !reply.ok || !body || body.error) {
    hideAnswer();
    showError(errorMessage(body, 'サーバーから答えを受け取れません'));
  } else {
    showAnswer(body, question, labels);
    if (params.get('survey')) showSurvey(body, question);
    else if (params.get('from_survey')) showFromSurvey(body, question);
    else hideSurvey();
  }
  document.body.dataset.shown = search.replace(/^[?]/, '');
}

function go(search) {
  const address = `/?${search}`;
  if (address !== location.pathname + location.search) history.pushState(null, '', address);
  show(search);
}

// A question the form cannot ask (a station left empty) is refused at once,
// naming what is missing.
function ask() {
  const question = questionFromForm(formValues());
  const missing = missingFields(question);
  if (missing.length > 0) {
    clearError();
    showError(missingMessage(missing));
    for (const id of ['from', 'to']) if (!question.get(id)) $(id).setAttribute('aria-invalid', 'true');
    $(question.get('from') ? 'to' : 'from').focus();
    return;
  }
  go(question.toString());
}

async function start() {
  const lists = await Promise.all(['/api/stations?readings=1', '/api/lines', '/api/eras', '/api/labels'].map(fetchJson));
  const [stations, lines, eras, words] = lists;
  showListFailures(lists.filter((list) => list.error).map((list) => list.error));
  for (const id of ['from', 'to', 'via']) new StationList($(id), stations.value || []);
  fillDatalist('lines', lines.value || []);
  fillEras(eras.value || []);
  labels = words.value || null;
  $('question').addEventListener('submit', (event) => {
    event.preventDefault();
    ask();
  });
  $('survey-link').addEventListener('click', (event) => {
    event.preventDefault();
    go(new URL($('survey-link').href).search.slice(1));
  });
  $('from-link').addEventListener('click', (event) => {
    event.preventDefault();
    go(new URL($('from-link').href).search.slice(1));
  });
  $('survey-zoom').addEventListener('change', () => survey.fit());
  window.addEventListener('resize', () => survey.fit());
  window.addEventListener('popstate', () => show(location.search));
  await show(location.search);
  document.body.dataset.ready = 'true';
}

start();
