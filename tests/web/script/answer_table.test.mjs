import assert from 'node:assert/strict';
import { test } from 'node:test';

import { colourOf, discountHeading, savingOf, splitTicketNote, ticketRows, TICKET_COLOURS } from '../../../src/web/assets/answer_table.mjs';
import { LABELS, splitAnswer, throughAnswer } from './fixtures.mjs';

const texts = (row) => row.cells.map((cell) => cell.text);

test('each ticket a row: section, names ticketed, km, the rule\'s word, mark and fare', () => {
  const rows = ticketRows(splitAnswer(), LABELS);
  assert.deepEqual(rows.map((row) => row.number), [1, 2, 3]);
  assert.deepEqual(texts(rows[0]), ['東京–蒲田', '東京-蒲田', '14.4', '電車特定', '電', '210 円']);
  assert.deepEqual(texts(rows[2]), ['国府津–御殿場', '国府津-御殿場', '36.2', '地交線', '地', '300 円']);
  assert.deepEqual(rows[1].cells.map((cell) => cell.className),
    ['section', 'ticketed', 'number km', 'rule', 'mark', 'number full-fare']);
});

test('a discount adds its column, headed by its word', () => {
  assert.equal(discountHeading(splitAnswer(), LABELS), '');
  assert.equal(discountHeading(splitAnswer('child'), LABELS), '小児');
  const row = ticketRows(splitAnswer('child'), LABELS)[1];
  assert.deepEqual(row.cells.at(-1), { label: '小児', text: '580 円', className: 'number fare' });
  assert.equal(row.cells.length, 7);
});

test('the ticket colours repeat past the last', () => {
  assert.deepEqual([0, 1, TICKET_COLOURS - 1, TICKET_COLOURS, TICKET_COLOURS + 2].map(colourOf),
    [1, 2, TICKET_COLOURS, 1, 3]);
});

test('the summary is the saving, or nothing when the through ticket is the cheapest', () => {
  assert.deepEqual(savingOf(splitAnswer()), { count: 3, total: 1680, saving: 170 });
  assert.equal(savingOf(throughAnswer()), null);
});

test('the note on split tickets goes under an answer of more than one ticket, and under no other', () => {
  assert.deepEqual(splitTicketNote(splitAnswer(), LABELS), LABELS.split_ticket_note);
  assert.equal(splitTicketNote(throughAnswer(), LABELS), null);
  const one = splitAnswer();  // one ticket, even one that saves, has no note
  one.cheapest = { count: 1, total: 1800, saving: 50, tickets: [one.through] };
  assert.equal(splitTicketNote(one, LABELS), null);
  for (const labels of [null, { rules: {}, discounts: {} }]) assert.equal(splitTicketNote(splitAnswer(), labels), null);
});
