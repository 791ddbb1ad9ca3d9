// The texts of an answer of /api/split, made from its JSON alone: the
// distance, the fares, the route, the through ticket and the words of the
// codes (from /api/labels). No page state: each function returns text.

export const km = (value) => Number(value).toFixed(1);
export const yen = (value) => `${value} 円`;

// The word of a code in `labels` ({rules, discounts} of /api/labels), or the
// code itself where the labels lack it (they could not be had).
export const ruleWord = (labels, code) => (labels && labels.rules && labels.rules[code]) || code;
export const discountWord = (labels, code) => (labels && labels.discounts && labels.discounts[code]) || code;

// The route as its legs: each line between the stations it joins.
export function legsText(route) {
  return route.legs.reduce((text, leg) => `${text} ─${leg.line}→ ${leg.to}`, route.legs[0].from);
}

export function routeText(route) {
  return `${legsText(route)}  ${km(route.km)} km ${route.unit}`;
}

// The junctions of a route, as a list whether the answer gives none (null),
// one name or a list of names.
export function junctionsOf(route) {
  if (route.junction === null || route.junction === undefined) return [];
  return Array.isArray(route.junction) ? route.junction : [route.junction];
}

// What a traveller pays for a ticket: the discounted fare when a discount
// was asked, else the full fare.
export function paidFare(answer, ticket) {
  return yen(answer.discount === 'none' ? ticket.full_fare : ticket.fare);
}

// "東京-御殿場  113.2 km 営業キロ  幹線  1850 円", and "→ 小児 920 円" after it
// under a discount.
export function throughText(answer, labels) {
  const t = answer.through;
  let text = `${t.ticketed_from}-${t.ticketed_to}  ${km(t.km)} km ${t.unit}  ${ruleWord(labels, t.rule)}  ${yen(t.full_fare)}`;
  if (answer.discount !== 'none') text += ` → ${discountWord(labels, answer.discount)} ${yen(t.fare)}`;
  if (t.provenance === 'inferred') text += `  ${INFERRED}`;
  return text;
}

// A fare that rests on an inferred row of the era's tables: its mark and what it means.
export const INFERRED = '推定';
export const INFERRED_NOTE = 'この運賃は資料に確かな値のない表の行（推定した値）によります';

// The mark column of a ticket: the rule's mark, and 推定 after it for a fare on an inferred row.
export function markText(ticket) {
  if (ticket.provenance !== 'inferred') return ticket.mark;
  return ticket.mark ? `${ticket.mark} ${INFERRED}` : INFERRED;
}

// The era of an answer as the page's footer names it.
export function eraText(era) {
  if (!era.from) return `運賃は ${era.name}（組み込みの運賃表）とデータの規則ファイルによる計算です。`;
  return `運賃は ${era.name}（${era.from}〜${era.to || ''}）の運賃表による計算です。`;
}

// The message of an error answer: {"error": "…"} or {"error": {"message": "…"}};
// `fallback` when the body holds neither.
export function errorMessage(body, fallback) {
  const error = body && body.error;
  if (typeof error === 'string' && error !== '') return error;
  if (error && typeof error.message === 'string' && error.message !== '') return error.message;
  return fallback;
}
