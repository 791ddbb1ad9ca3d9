#include "split/split_search.hpp"

#include "text/int16.hpp"
#include "split/split_texts.hpp"

namespace mizor {

namespace {

constexpr ErrorSite SplitSite{5, 0x0411};

float km(std::int16_t km10) { return static_cast<float>(km10) / 10.0f; }

// Where a special rule's label and mark stand in SplitTexts.
int specialRuleIndex(FareRule rule) { return static_cast<int>(rule) - static_cast<int>(FareRule::SpecialSectionRule); }

const std::string& labelFor(FareRule rule, const std::string& ordinaryLabel) {
  return rule == FareRule::Ordinary ? ordinaryLabel : splitTexts().ruleLabels[specialRuleIndex(rule)];
}

void printTicket(Console& console, const TicketResult& ticket, bool splitAtEnd) {
  const SplitTexts& t = splitTexts();
  console.setColour(splitAtEnd ? 7 : 19);
  console.printText(ticket.from);
  console.setColour(7);
  console.printText("-");
  console.setColour(splitAtEnd ? 19 : 7);
  console.printText(ticket.to);
  console.setColour(7);
  console.printText(":");
  console.printText(ticket.mark);
  console.printReal(km(ticket.km10));
  console.printText(t.kmEllipsis);
  console.printInteger(ticket.fare);
}

void printBestSplit(Console& console, const SplitCandidate& best) {
  const SplitTexts& t = splitTexts();
  console.printText(t.open);
  printTicket(console, best.ticket1, true);
  console.printText(t.plus);
  printTicket(console, best.ticket2, false);
  console.printText(t.close, true);
}

}  // namespace

const SplitTexts& splitTexts() {
  static const SplitTexts texts;
  return texts;
}

TicketMark markForRule(FareRule rule, const TicketMark& mark) {
  return rule == FareRule::Ordinary ? mark : splitTexts().ruleMarks[specialRuleIndex(rule)];
}

void printDistance(Console& console, std::int16_t km10) {
  console.printReal(km(km10));
  console.printText(splitTexts().km);
}

void takeThroughZones(Console& console, SplitSearch& search, const SegmentFare& through) {
  search.departureEnd = through.start;
  search.arrivalEnd = through.end;
  if (!through.zoneApplied) return;
  const SplitTexts& t = splitTexts();
  console.printText(t.zoneOpen);
  console.printReal(km(through.distance));
  console.printText(t.zoneKm);
  console.printText(through.start.name);
  console.printText("-");
  console.printText(through.end.name);
  console.printText(t.zoneClose);
}

void printThroughFare(Console& console, SplitSearch& search, const SegmentFare& through,
                      const std::string& ordinaryLabel) {
  const SplitTexts& t = splitTexts();
  search.throughFare = through.fare;
  console.printText(" " + labelFor(through.rule, ordinaryLabel), true);
  console.printText(t.throughFare);
  console.printInteger(search.throughFare);
  console.printText(t.yen, true);
}

void startSplitSearch(Console& console, SplitSearch& search) {
  search.bestTotal = search.throughFare;
  search.tieCount = 1;
  search.shown.clear();
  console.printText(sjis::ruleLine(), true);
  console.printText(splitTexts().searching);
  console.setColour(6);
}

void acceptCandidate(Console& console, SplitSearch& search, const SplitCandidate& candidate,
                     const std::string& stationName, std::string_view rejectMark) {
  if (candidate.total > search.bestTotal) {
    console.printText(rejectMark);
    return;
  }
  search.tieCount = candidate.total == search.bestTotal ? search.tieCount + 1 : 1;
  search.bestTotal = candidate.total;
  search.best = candidate;
  ShownCandidate shown{console.cursorRow(), console.cursorColumn() + 1, stationName};
  if (shown.column > Screen::Columns) {
    shown.column = 1;
    ++shown.row;
  }
  if (search.shown.size() == MaxShown) search.shown.pop_front();
  search.shown.push_back(std::move(shown));
  console.setColour(7);
  console.printText(" ");
  console.printText(stationName);
  console.printText(splitTexts().ellipsis);
  console.printInteger(search.bestTotal);
  console.setColour(6);
}

void printSplitReport(Console& console, const SplitSearch& search) {
  const SplitTexts& t = splitTexts();
  console.setColour(7);
  console.printText("", true);
  console.printText(sjis::ruleLine(), true);
  console.printText(t.lowest);
  if (search.bestTotal >= search.throughFare) {
    console.printText(t.none, true);
    return;
  }
  console.printInteger(search.bestTotal);
  console.printText(t.saving);
  console.setColour(14);
  console.printInteger(int16::sub(search.throughFare, search.bestTotal, SplitSite));
  console.setColour(7);
  console.printText(t.yen, true);
  printBestSplit(console, search.best);
  highlightCheapest(console, search);
}

void highlightCheapest(Console& console, const SplitSearch& search) {
  int row = console.cursorRow();
  int column = console.cursorColumn();
  console.setColour(19);
  std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(search.tieCount), search.shown.size());
  for (std::size_t i = 0; i < count; ++i) {
    const ShownCandidate& entry = search.shown[search.shown.size() - 1 - i];
    if (entry.row > console.screen().windowRows()) continue;  // printed past the window's last row
    console.locateCursor(entry.row, entry.column);
    console.printText(entry.stationName, true);
  }
  console.locateCursor(row, column);
  console.setColour(7);
}

}  // namespace mizor
