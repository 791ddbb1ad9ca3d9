import assert from 'node:assert/strict';
import { test } from 'node:test';

import { errorMessage, junctionsOf, km, legsText, paidFare, routeText, ruleWord, throughText, yen }
  from '../../../src/web/assets/format.mjs';
import { LABELS, splitAnswer } from './fixtures.mjs';

test('distances keep one decimal and fares say yen', () => {
  for (const [value, text] of [[0, '0.0'], [3.8, '3.8'], [113.25, '113.3'], [100, '100.0'], ['6.5', '6.5']]) {
    assert.equal(km(value), text);
  }
  assert.equal(yen(1850), '1850 円');
});

test('the route reads as its legs, with its length and unit', () => {
  const { route } = splitAnswer();
  assert.equal(legsText(route), '東京 ─東海道→ 国府津 ─御殿場→ 御殿場');
  assert.equal(routeText(route), '東京 ─東海道→ 国府津 ─御殿場→ 御殿場  113.2 km 営業キロ');
  const alone = { legs: [{ line: '中央', from: '東京', to: '新宿' }], km: 10.3, unit: '営業キロ' };
  assert.equal(legsText(alone), '東京 ─中央→ 新宿');
});

test('junctions are a list however the answer gives them', () => {
  for (const [junction, list] of [[null, []], [undefined, []], ['国府津', ['国府津']], [['A', 'B'], ['A', 'B']]]) {
    assert.deepEqual(junctionsOf({ junction }), list);
  }
});

test('the through ticket names its rule by the API\'s word and its discount after the full fare', () => {
  assert.equal(throughText(splitAnswer(), LABELS), '山手線内-御殿場  113.2 km 営業キロ  幹線  1850 円');
  assert.equal(throughText(splitAnswer('child'), LABELS), '山手線内-御殿場  113.2 km 営業キロ  幹線  1850 円 → 小児 920 円');
  // Without the labels (their list could not be had) the codes stand in.
  assert.equal(throughText(splitAnswer('child'), null), '山手線内-御殿場  113.2 km 営業キロ  trunk  1850 円 → child 920 円');
  assert.equal(ruleWord(LABELS, 'loop'), '山手・環状線');
  assert.equal(ruleWord(LABELS, 'new_rule'), 'new_rule');
});

test('the fare paid is the discounted one only under a discount', () => {
  const ticket = { full_fare: 1170, fare: 580 };
  assert.equal(paidFare({ discount: 'none' }, ticket), '1170 円');
  assert.equal(paidFare({ discount: 'child' }, ticket), '580 円');
});

test('an error answer\'s message, in either form, or the fallback', () => {
  const cases = [
    [{ error: '駅 新横浜 は 東海道 にありません' }, '駅 新横浜 は 東海道 にありません'],
    [{ error: { code: 'unknown_station', message: '駅 甲 がありません' } }, '駅 甲 がありません'],
    [{ error: '' }, 'fallback'],
    [{ error: { code: 'x' } }, 'fallback'],
    [{}, 'fallback'],
    [null, 'fallback'],
  ];
  for (const [body, message] of cases) assert.equal(errorMessage(body, 'fallback'), message, JSON.stringify(body));
});
