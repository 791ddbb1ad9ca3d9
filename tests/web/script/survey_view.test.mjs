import assert from 'node:assert/strict';
import { test } from 'node:test';

import { cellTitle, surveySize } from '../../../src/web/assets/survey_view.mjs';

test('the survey fits the width it has, never drawn larger; a zoom scales the drawn size', () => {
  const natural = { width: 781, height: 653 };
  const cases = [
    ['fit', 390, { width: 390, height: 326 }],
    ['fit', 1200, { width: 781, height: 653 }],
    ['fit', 0, { width: 1, height: 1 }],
    ['1', 390, { width: 781, height: 653 }],
    ['2', 390, { width: 1562, height: 1306 }],
    ['0.5', 1200, { width: 391, height: 327 }],
  ];
  for (const [zoom, available, size] of cases) assert.deepEqual(surveySize(natural, zoom, available), size, `${zoom} ${available}`);
});

// A node of the picture's document, as far as cellTitle reads it.
const node = (localName, parentNode = null, children = [], textContent = '') => {
  const made = { localName, parentNode, children, textContent };
  for (const child of children) child.parentNode = made;
  return made;
};

test('a tap finds the title of the cell tapped, or none outside the cells', () => {
  const title = node('title', null, [], '国府津→下曽我 3.8 km: 通し 180 円');
  const cell = node('rect', node('svg'), [title]);
  assert.equal(cellTitle(cell), '国府津→下曽我 3.8 km: 通し 180 円');
  assert.equal(cellTitle(title), '国府津→下曽我 3.8 km: 通し 180 円');
  assert.equal(cellTitle(node('rect', null, [])), null);  // the background, untitled
  assert.equal(cellTitle(node('text', node('g'))), null);
  assert.equal(cellTitle(null), null);
});

test('a tap on a station of the survey from a station finds its title', () => {
  const title = node('title', null, [], '相模原→東京 58.0 km 通し 880 円');
  const dot = node('circle', node('g'), [title]);
  assert.equal(cellTitle(dot), '相模原→東京 58.0 km 通し 880 円');
  assert.equal(cellTitle(title), '相模原→東京 58.0 km 通し 880 円');
  assert.equal(cellTitle(node('polyline', node('g'))), null);  // a line, not a station
});
