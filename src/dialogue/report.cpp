#include "dialogue/report.hpp"

#include <algorithm>
#include <exception>
#include <vector>

#include "console/colours.hpp"
#include "dialogue/dialogue_texts.hpp"
#include "text/error_sites.hpp"
#include "text/int16.hpp"
#include "text/sjis.hpp"

namespace mizor {

namespace {

float km(std::int16_t km10) { return static_cast<float>(km10) / 10.0f; }

// Where an accepted candidate's name was printed: its row counted with the
// scrolls of the text window at that moment, so that it follows the text up.
struct ShownPlace {
  std::uint64_t row = 0;  // the row + the window's scroll count when taken
  int column = 0;
};

class SearchPrinter {
 public:
  SearchPrinter(Console& console, const Route& route, const SplitResult& result)
      : console_(console), route_(route), result_(result), t_(dialogueTexts()), remembered_(result.remembered()) {
    places_.reserve(remembered_.size());
  }

  void print(const std::string& ordinaryLabel) {
    if (result_.stage == SearchStage::ThroughDistance) return;
    printDistance(result_.throughDistance);
    if (result_.stage == SearchStage::ThroughZones) return;
    printThroughZones();
    if (result_.stage == SearchStage::ThroughFare) return;
    printThroughFare(ordinaryLabel);
    printTrace();
    if (result_.stage == SearchStage::Done) printReport();
  }

 private:
  std::string nameOf(const TicketEnd& end) const { return ticketedName(route_, end); }
  const std::string& stationName(int position) const { return route_.station(route_.stopAt(position)).name; }

  void printDistance(std::int16_t km10) {
    console_.printReal(km(km10));
    console_.printText(t_.km);
  }

  void printThroughZones() {
    const Ticket& through = result_.through;
    if (!through.zoneApplied) return;
    console_.printText(t_.zoneOpen);
    console_.printReal(km(through.km10));
    console_.printText(t_.zoneKm);
    console_.printText(nameOf(through.from));
    console_.printText("-");
    console_.printText(nameOf(through.to));
    console_.printText(t_.zoneClose);
  }

  void printThroughFare(const std::string& ordinaryLabel) {
    const Ticket& through = result_.through;
    console_.printText(" " + (through.rule == FareRule::Ordinary ? ordinaryLabel : t_.ruleLabel(through.rule)), true);
    console_.printText(t_.throughFare);
    console_.printInteger(through.fare);
    console_.printText(t_.yen, true);
  }

  // The reject marks between two accepted candidates go out as one text: the
  // same cells as one print a mark.
  void printTrace() {
    console_.printText(sjis::ruleLine(), true);
    console_.printText(t_.searching);
    console_.setColour(colour::Trace);
    // Held in locals: a mark's bytes may alias anything, so the candidates'
    // bounds and the marks would be read again after every byte written.
    const SplitCandidate* const candidates = result_.candidates.data();
    const int count = static_cast<int>(result_.candidates.size());
    const char junctionMark = t_.junctionReject;
    const char stationMark = t_.stationReject;
    std::string marks(static_cast<std::size_t>(count), ' ');
    char* const start = marks.data();
    char* end = start;
    for (int i = 0; i < count; ++i) {
      const SplitCandidate& candidate = candidates[i];
      if (!candidate.accepted) {
        *end++ = candidate.atJunction ? junctionMark : stationMark;
        continue;
      }
      console_.printText(std::string_view(start, static_cast<std::size_t>(end - start)));
      end = start;
      printAccepted(i);
    }
    console_.printText(std::string_view(start, static_cast<std::size_t>(end - start)));
  }

  void printAccepted(int index) {
    const SplitCandidate& candidate = result_.candidates[static_cast<std::size_t>(index)];
    rememberPlace(index);
    console_.setColour(colour::Normal);
    console_.printText(" ");
    console_.printText(stationName(candidate.split));
    console_.printText(t_.ellipsis);
    console_.printInteger(candidate.total);
    console_.setColour(colour::Trace);
  }

  // The name goes after one blank: on this row, or at the start of the next
  // (one below the window when the window is about to scroll). Only the
  // candidates the search remembers for the highlight are placed.
  void rememberPlace(int index) {
    if (places_.size() == remembered_.size() || remembered_[places_.size()] != index) return;
    const Screen& screen = console_.screen();
    int row = screen.row();
    int column = screen.column() == Screen::FullState ? Screen::FullState + 1 : screen.column() + 1;
    const std::string& name = stationName(result_.candidates[static_cast<std::size_t>(index)].split);
    bool wide = !name.empty() && sjis::charLength(name, 0) == 2;
    if (column > Screen::Columns || (wide && column == Screen::Columns)) {  // a double-byte code never straddles
      column = column > Screen::Columns ? column - Screen::Columns : 1;
      ++row;
    }
    places_.push_back(ShownPlace{static_cast<std::uint64_t>(row) + console_.screen().scrolls(), column});
  }

  void printReport() {
    console_.setColour(colour::Normal);
    console_.printText("", true);
    console_.printText(sjis::ruleLine(), true);
    console_.printText(t_.lowest);
    if (!result_.cheaperSplit()) {
      console_.printText(t_.none, true);
      return;
    }
    console_.printInteger(result_.bestTotal);
    console_.printText(t_.saving);
    console_.setColour(colour::Saving);
    console_.printInteger(int16::sub(result_.through.fare, result_.bestTotal, site::Report));
    console_.setColour(colour::Normal);
    console_.printText(t_.yen, true);
    printBestSplit();
    highlightCheapest();
  }

  void printBestSplit() {
    console_.printText(t_.open);
    printTicket(result_.bestTickets.first, true);
    console_.printText(t_.plus);
    printTicket(result_.bestTickets.second, false);
    console_.printText(t_.close, true);
  }

  // The split station's end of a ticket blinks.
  void printTicket(const Ticket& ticket, bool splitAtEnd) {
    console_.setColour(splitAtEnd ? colour::Normal : colour::Highlight);
    console_.printText(nameOf(ticket.from));
    console_.setColour(colour::Normal);
    console_.printText("-");
    console_.setColour(splitAtEnd ? colour::Highlight : colour::Normal);
    console_.printText(nameOf(ticket.to));
    console_.setColour(colour::Normal);
    console_.printText(":");
    console_.printText(t_.mark(ticket.mark));
    console_.printReal(km(ticket.km10));
    console_.printText(t_.kmEllipsis);
    console_.printInteger(ticket.fare);
  }

  // Reprints the names of the newest `tieCount` accepted candidates (the
  // cheapest and its ties) where they stand now; a place the text has scrolled
  // out of the window is skipped, and no line end follows a name, so the
  // window never scrolls here. The cursor goes back where it was.
  void highlightCheapest() {
    int row = console_.cursorRow();
    int column = console_.cursorColumn();
    console_.setColour(colour::Highlight);
    std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(result_.tieCount), places_.size());
    std::uint64_t scrolls = console_.screen().scrolls();
    auto windowRows = static_cast<std::uint64_t>(console_.screen().windowRows());
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t newest = places_.size() - 1 - i;
      const ShownPlace& place = places_[newest];
      if (place.row <= scrolls || place.row - scrolls > windowRows) continue;  // scrolled away
      console_.locateCursor(static_cast<int>(place.row - scrolls), place.column);
      console_.printText(stationName(result_.candidates[static_cast<std::size_t>(remembered_[newest])].split));
    }
    console_.locateCursor(row, column);
    console_.setColour(colour::Normal);
  }

  Console& console_;
  const Route& route_;
  const SplitResult& result_;
  const DialogueTexts& t_;
  std::vector<int> remembered_;     // the accepted candidates the search remembers, oldest first
  std::vector<ShownPlace> places_;  // where each of them was printed, so far
};

}  // namespace

void printSplitSearch(Console& console, const Route& route, const SplitResult& result,
                      const std::string& ordinaryLabel) {
  SearchPrinter(console, route, result).print(ordinaryLabel);
  if (result.failure) std::rethrow_exception(result.failure);
}

}  // namespace mizor
