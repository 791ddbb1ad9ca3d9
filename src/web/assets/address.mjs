// The question in the page's address (/?from=…&to=…): what the form asks,
// read from the address and written to it, with the survey's address of an
// answer. Pure functions over URLSearchParams and plain objects.

// The parameters of a question, in the order of the address.
export const QUESTION = ['from', 'to', 'via', 'line', 'k', 'discount', 'era', 'date'];

// The fields a question needs, with the names the form gives them.
const NEEDED = [['from', '発駅'], ['to', '着駅']];

// Only the parameters of a question, in their order (others, such as
// survey=1, are left out).
export function questionOf(params) {
  const question = new URLSearchParams();
  for (const name of QUESTION) for (const value of params.getAll(name)) question.append(name, value);
  return question;
}

// The question of the form's values ({from, to, via, line1, line2, k,
// discount, era, date}), each trimmed, the empty ones left out; `era` is
// empty when none is chosen (the era of the date, else today's).
export function questionFromForm(values) {
  const question = new URLSearchParams();
  const add = (name, value) => {
    const text = (value || '').trim();
    if (text !== '') question.append(name, text);
  };
  for (const [name, field] of [['from', 'from'], ['to', 'to'], ['via', 'via'], ['line', 'line1'], ['line', 'line2'],
    ['k', 'k'], ['discount', 'discount'], ['era', 'era'], ['date', 'date']]) {
    add(name, values[field]);
  }
  return question;
}

// The form's values for the question of an address (the inverse of
// questionFromForm; an empty era is none chosen).
export function formValuesOf(params) {
  const lines = params.getAll('line');
  return {
    from: params.get('from') || '',
    to: params.get('to') || '',
    via: params.get('via') || '',
    line1: lines[0] || '',
    line2: lines[1] || '',
    k: params.get('k') || '',
    discount: params.get('discount') || '',
    era: params.get('era') || '',
    date: params.get('date') || '',
  };
}

// The names of the fields a question lacks, in the form's order: ['発駅', '着駅'].
export function missingFields(question) {
  return NEEDED.filter(([name]) => !question.get(name)).map(([, label]) => label);
}

// "発駅を入れてください", "発駅と着駅を入れてください"; empty when nothing is missing.
export function missingMessage(missing) {
  return missing.length === 0 ? '' : `${missing.join('と')}を入れてください`;
}

// The survey of an answer's own route: its ends, its lines and its
// junctions, with the question's limit, discount, era and date.
export function surveyQuery(answer, question, junctions) {
  const query = new URLSearchParams();
  query.append('from', answer.from);
  query.append('to', answer.to);
  for (const line of answer.route.lines) query.append('line', line);
  for (const junction of junctions) query.append('via', junction);
  for (const name of ['k', 'discount', 'era', 'date']) if (question.get(name)) query.append(name, question.get(name));
  return query;
}

// The query of the survey from a journey's departure, with the question's pricing.
export function fromSurveyQuery(answer, question) {
  const query = new URLSearchParams();
  query.append('from', answer.from);
  for (const name of ['k', 'discount', 'era', 'date']) if (question.get(name)) query.append(name, question.get(name));
  return query;
}

// The page's address that shows a question's answer with the survey from its departure.
export function fromSurveyAddress(question) {
  const link = new URLSearchParams(question);
  link.append('from_survey', '1');
  return `/?${link}`;
}

// The page's address that shows a question's answer with its survey.
export function surveyAddress(question) {
  const link = new URLSearchParams(question);
  link.append('survey', '1');
  return `/?${link}`;
}
