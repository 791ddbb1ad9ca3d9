// The table of an answer's cheapest tickets, as rows of cells for the page
// to build: each cell's heading (shown before it on a phone), its text and
// its class. Pure: no document.

import { INFERRED_NOTE, discountWord, km, markText, ruleWord, yen } from './format.mjs';

// The number of ticket colours (--ticket-1 … in style.css), repeated past the last.
export const TICKET_COLOURS = 8;

// The ticket colour of ticket `index` (from 0): 1 to TICKET_COLOURS.
export const colourOf = (index) => (index % TICKET_COLOURS) + 1;

// The heading of the discounted fare's column: the discount's word, or
// empty when the answer has no discount (the column is left out).
export function discountHeading(answer, labels) {
  return answer.discount === 'none' ? '' : discountWord(labels, answer.discount);
}

// One row a ticket: {number, colour, cells: [{label, text, className, title}]}
// (title: what a hover or a tap shows, for a fare on an inferred row);
// the number's cell (with the colour's swatch) comes first and is not among
// the cells.
export function ticketRows(answer, labels) {
  const discount = discountHeading(answer, labels);
  return answer.cheapest.tickets.map((t, i) => {
    const cells = [
      { label: '区間', text: `${t.from}–${t.to}`, className: 'section' },
      { label: '券面', text: `${t.ticketed_from}-${t.ticketed_to}`, className: 'ticketed' },
      { label: 'キロ', text: km(t.km), className: 'number km' },
      { label: '規則', text: ruleWord(labels, t.rule), className: 'rule' },
      t.provenance === 'inferred'
        ? { label: '印', text: markText(t), className: 'mark inferred', title: INFERRED_NOTE }
        : { label: '印', text: t.mark, className: 'mark' },
      { label: '運賃', text: yen(t.full_fare), className: 'number full-fare' },
    ];
    if (discount !== '') cells.push({ label: discount, text: yen(t.fare), className: 'number fare' });
    return { number: i + 1, colour: colourOf(i), cells };
  });
}

// The summary of the cheapest tickets: null when the through ticket is the
// cheapest, else {count, total, saving}.
export function savingOf(answer) {
  const c = answer.cheapest;
  return c.saving > 0 ? { count: c.count, total: c.total, saving: c.saving } : null;
}

// The note on how to travel on split tickets ({title, lines}, the words of
// /api/labels, which the text output writes under the same answers): for an
// answer of more than one ticket that saves; null for any other, or when the
// words could not be had.
export function splitTicketNote(answer, labels) {
  const note = labels && labels.split_ticket_note;
  const saving = savingOf(answer);
  return note && saving && answer.cheapest.tickets.length > 1 ? note : null;
}
