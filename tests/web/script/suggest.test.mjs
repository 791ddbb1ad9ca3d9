import assert from 'node:assert/strict';
import { test } from 'node:test';

import { MAX_SUGGESTIONS, foldName, suggestStations } from '../../../src/web/assets/suggest.mjs';

// A few stations of the network as /api/stations?readings=1 gives them.
const STATIONS = [
  { name: '東京', reading: 'とうきょう' },
  { name: '新宿', reading: 'しんじゅく' },
  { name: '新大久保', reading: 'しんおおくぼ' },
  { name: '(中)大久保', reading: 'おおくぼ' },
  { name: '(陽)大久保', reading: 'おおくぼ' },
  { name: '茅ケ崎', reading: 'ちがさき' },
  { name: '市ケ谷', reading: 'いちがや' },
  { name: '西新宿', reading: '' },  // no reading in the index
  { name: '<script>', reading: '' },
];

const names = (typed, stations = STATIONS) => suggestStations(stations, typed).map((s) => s.name);

test('names fold as people type them', () => {
  const cases = [
    ['シンジュク', 'しんじゅく'], ['ｼﾝｼﾞｭｸ', 'しんじゅく'], ['茅ヶ崎', '茅け崎'], ['茅ケ崎', '茅け崎'], ['市ヵ谷', '市か谷'],
    ['（中）大久保', '(中)大久保'], [' 東京 ', '東京'], ['新宿駅', '新宿'], ['駅', '駅'], ['ＡＢＣ', 'abc'],
  ];
  for (const [typed, folded] of cases) assert.equal(foldName(typed), folded, typed);
});

test('a station is found by its name or its reading, in hiragana or katakana', () => {
  const cases = [
    ['新宿', ['新宿', '西新宿']],
    ['しんじゅ', ['新宿']],
    ['シンジュク', ['新宿']],
    ['ｼﾝｼﾞｭｸ', ['新宿']],
    ['茅ヶ崎', ['茅ケ崎']],
    ['ちが', ['茅ケ崎', '市ケ谷']],  // ちがさき begins with it, いちがや holds it
    ['いちがや', ['市ケ谷']],
    ['新宿駅', ['新宿', '西新宿']],
    ['<scr', ['<script>']],
    ['大阪', []],
  ];
  for (const [typed, expected] of cases) assert.deepEqual(names(typed), expected, typed);
});

test('the best fits come first: name, then reading, each from its start before within it', () => {
  // 大久保 begins no name, is within three; おおくぼ begins two readings and is within a third.
  assert.deepEqual(names('大久保'), ['新大久保', '(中)大久保', '(陽)大久保']);
  assert.deepEqual(names('おおくぼ'), ['(中)大久保', '(陽)大久保', '新大久保']);
  assert.deepEqual(names('しん'), ['新宿', '新大久保']);
});

test('an empty text suggests nothing, and a long list is cut', () => {
  for (const typed of ['', '  ', '　']) assert.deepEqual(names(typed), [], JSON.stringify(typed));
  const many = Array.from({ length: 30 }, (_, i) => ({ name: `駅${i}`, reading: `えき${i}` }));
  assert.equal(suggestStations(many, 'えき').length, MAX_SUGGESTIONS);
  assert.deepEqual(suggestStations(many, 'えき', 2).map((s) => s.name), ['駅0', '駅1']);
});
