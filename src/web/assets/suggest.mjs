// The station suggestions of the form: which of the network's stations (each
// {name, reading}, the reading in hiragana or empty) fit what is typed, by
// name or by reading, typed in kanji, hiragana or katakana. Pure: no document.

// The most suggestions shown at once.
export const MAX_SUGGESTIONS = 12;

const KATAKANA_FIRST = 0x30a1;  // ァ
const KATAKANA_LAST = 0x30f6;   // ヶ
const KANA_OFFSET = 0x60;       // ァ − ぁ

// A text as it is matched: full-width letters, digits, brackets and blanks
// as ASCII (NFKC, which also makes half-width katakana full-width), letters
// in lower case, katakana as hiragana, the small ヶ and ヵ (as people type
// 茅ヶ崎) as け and か, no blanks around it and no trailing 駅.
export function foldName(text) {
  const hiragana = [...text.normalize('NFKC').toLowerCase()].map((c) => {
    const code = c.codePointAt(0);
    return code >= KATAKANA_FIRST && code <= KATAKANA_LAST ? String.fromCodePoint(code - KANA_OFFSET) : c;
  }).join('');
  const folded = hiragana.replace(/ゖ/g, 'け').replace(/ゕ/g, 'か').trim();
  return folded.length > 1 && folded.endsWith('駅') ? folded.slice(0, -1).trim() : folded;
}

// How well a station fits the folded text: 0 its name begins with it, 1 its
// reading does, 2 its name holds it, 3 its reading does; null: it does not fit.
function fitOf(station, typed) {
  const name = foldName(station.name);
  const reading = foldName(station.reading || '');
  if (name.startsWith(typed)) return 0;
  if (reading.startsWith(typed)) return 1;
  if (name.includes(typed)) return 2;
  if (reading.includes(typed)) return 3;
  return null;
}

// The stations that fit `typed`, the best fits first and the network's order
// among equals, at most `limit`; none for an empty text.
export function suggestStations(stations, typed, limit = MAX_SUGGESTIONS) {
  const folded = foldName(typed);
  if (folded === '') return [];
  return stations
    .map((station, order) => ({ station, order, fit: fitOf(station, folded) }))
    .filter((found) => found.fit !== null)
    .sort((a, b) => a.fit - b.fit || a.order - b.order)
    .slice(0, limit)
    .map((found) => found.station);
}
