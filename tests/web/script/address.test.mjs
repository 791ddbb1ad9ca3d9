import assert from 'node:assert/strict';
import { test } from 'node:test';

import { formValuesOf, fromSurveyAddress, fromSurveyQuery, missingFields, missingMessage, questionFromForm, questionOf,
  surveyAddress, surveyQuery }
  from '../../../src/web/assets/address.mjs';
import { junctionsOf } from '../../../src/web/assets/format.mjs';
import { splitAnswer } from './fixtures.mjs';

const EMPTY = { from: '', to: '', via: '', line1: '', line2: '', k: '', discount: '', era: '', date: '' };

test('the form\'s question: trimmed, empty fields left out, in the address\'s order', () => {
  const values = { ...EMPTY, from: ' 東京 ', to: '御殿場', line1: '東海道', line2: ' 御殿場', k: '2', era: '2019-10' };
  assert.equal(questionFromForm(values).toString(), new URLSearchParams([['from', '東京'], ['to', '御殿場'],
    ['line', '東海道'], ['line', '御殿場'], ['k', '2'], ['era', '2019-10']]).toString());
  assert.equal(questionFromForm(EMPTY).toString(), '');
  assert.equal(questionFromForm({ ...EMPTY, from: '   ', line2: '中央' }).toString(), 'line=%E4%B8%AD%E5%A4%AE');
});

test('an address\'s question keeps only a question\'s parameters, repeats in order', () => {
  const params = new URLSearchParams('survey=1&to=B&line=L1&x=y&from=A&line=L2&era=2019-10');
  assert.deepEqual([...questionOf(params)], [['from', 'A'], ['to', 'B'], ['line', 'L1'], ['line', 'L2'], ['era', '2019-10']]);
});

test('the form filled from an address asks the same question again', () => {
  const values = { ...EMPTY, from: '新宿', to: '高麗川', via: '拝島', line1: '中央', line2: '八高', k: '3', discount: 'child',
    date: '2026-03-13' };
  assert.deepEqual(formValuesOf(questionFromForm(values)), values);
  assert.deepEqual(formValuesOf(new URLSearchParams('')), EMPTY);
});

test('a question without its stations says which are missing', () => {
  const cases = [
    ['', ['発駅', '着駅'], '発駅と着駅を入れてください'],
    ['to=B&line=L', ['発駅'], '発駅を入れてください'],
    ['from=A', ['着駅'], '着駅を入れてください'],
    ['from=A&to=B', [], ''],
  ];
  for (const [search, missing, message] of cases) {
    assert.deepEqual(missingFields(new URLSearchParams(search)), missing, search);
    assert.equal(missingMessage(missing), message, search);
  }
});

test('the survey of an answer follows its route, with the question\'s limit, discount and era', () => {
  const answer = splitAnswer();
  const question = new URLSearchParams('from=東京&to=御殿場&k=2&discount=child&via=ignored');
  assert.deepEqual([...surveyQuery(answer, question, junctionsOf(answer.route))], [['from', '東京'], ['to', '御殿場'],
    ['line', '東海道'], ['line', '御殿場'], ['via', '国府津'], ['k', '2'], ['discount', 'child']]);
  assert.equal(surveyAddress(new URLSearchParams('from=A&to=B')), '/?from=A&to=B&survey=1');
});

test('the survey from an answer\'s departure keeps the question\'s limit, discount and era', () => {
  const answer = splitAnswer();
  const question = new URLSearchParams('from=東京&to=御殿場&k=2&era=2019-10&date=2024-05-01&line=東海道');
  assert.deepEqual([...fromSurveyQuery(answer, question)], [['from', '東京'], ['k', '2'], ['era', '2019-10'], ['date', '2024-05-01']]);
  assert.equal(fromSurveyAddress(new URLSearchParams('from=A&to=B')), '/?from=A&to=B&from_survey=1');
});
