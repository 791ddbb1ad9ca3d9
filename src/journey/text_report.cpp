#include "journey/text_report.hpp"

#include <algorithm>

#include "journey/era_text.hpp"
#include "journey/shown_text.hpp"
#include "journey/text_table.hpp"
#include "journey/ticket_note.hpp"

namespace mizor::journey {

namespace {

std::string km(int km10) { return std::to_string(km10 / 10) + "." + std::to_string(km10 % 10); }

std::string yen(int fare) { return std::to_string(fare) + " 円"; }

}  // namespace

std::string ruleLabel(const std::string& rule) {
  if (rule == "local") return "地交線";
  if (rule == "special_section") return "特定区間";
  if (rule == "train_zone") return "電車特定";
  if (rule == "loop") return "山手・環状線";
  return "幹線";
}

namespace {

// Where a ticket takes the traveller, its two stations, and beside them the
// names it is ticketed with when a zone name stands for an end:
// "立花-川崎 (立花-横浜市内)".
std::string section(const TicketView& ticket) {
  std::string stations = ticket.from + "-" + ticket.to;
  if (ticket.ticketedFrom == ticket.from && ticket.ticketedTo == ticket.to) return stations;
  return stations + " (" + ticket.ticketedFrom + "-" + ticket.ticketedTo + ")";
}

// One or two legs: the lines and the junction; more: each leg's line between
// the stations it joins.
std::string routeLine(const JourneyAnswer& answer) {
  std::string line = "経路: ";
  if (answer.legs.size() <= 2) {
    line += answer.lines.front();
    if (!answer.junctions.empty()) line += " ＋ " + answer.lines.back() + "【経由: " + answer.junctions.front() + "】";
  } else {
    line += answer.legs.front().from;
    for (const LegView& leg : answer.legs) line += " ─" + leg.line + "→ " + leg.to;
  }
  return line + "  " + km(answer.distanceKm10) + " km " + unitLabel(answer.unit) + "\n";
}

constexpr const char* InferredMark = "推定";

bool inferred(const TicketView& ticket) { return !ticket.inferredNote.empty(); }

// The mark column: the rule's mark, and 推定 for a fare on an inferred row.
std::string markCell(const TicketView& ticket) {
  if (!inferred(ticket)) return ticket.mark;
  return ticket.mark.empty() ? InferredMark : ticket.mark + " " + InferredMark;
}

// One line for each inferred row the answer's fares rest on, once each.
std::string inferredLines(const JourneyAnswer& answer) {
  std::vector<std::string> notes;
  auto add = [&notes](const TicketView& ticket) {
    if (inferred(ticket) && std::find(notes.begin(), notes.end(), ticket.inferredNote) == notes.end()) {
      notes.push_back(ticket.inferredNote);
    }
  };
  add(answer.through);
  if (answer.saving > 0) {
    for (const TicketView& ticket : answer.tickets) add(ticket);
  }
  std::string out;
  for (const std::string& note : notes) out += std::string(InferredMark) + ": " + note + "\n";
  return out;
}

std::string throughLine(const JourneyAnswer& answer) {
  const TicketView& through = answer.through;
  std::string line = "通し乗車券: " + section(through) + "  " + km(through.km10) + " km  " + ruleLabel(through.rule) +
                     "  " + yen(through.fullFare);
  if (answer.discount != Discount::None) line += " → " + discountLabel(answer.discount) + " " + yen(through.fare);
  if (inferred(through)) line += std::string("  ") + InferredMark;
  return line + "\n";
}

std::string ticketTable(const JourneyAnswer& answer) {
  bool discounted = answer.discount != Discount::None;
  std::vector<Align> aligns{Align::Right, Align::Left, Align::Left, Align::Right, Align::Left, Align::Right};
  std::vector<std::string> header{"番号", "区間", "印", "キロ", "規則", "運賃"};
  if (discounted) {
    aligns.push_back(Align::Right);
    header.push_back(discountLabel(answer.discount));
  }
  TextTable table(aligns);
  table.add(header);
  int number = 0;
  for (const TicketView& ticket : answer.tickets) {
    std::vector<std::string> row{std::to_string(++number), section(ticket),        markCell(ticket),
                                 km(ticket.km10),          ruleLabel(ticket.rule), yen(ticket.fullFare)};
    if (discounted) row.push_back(yen(ticket.fare));
    table.add(row);
  }
  return table.lines();
}

std::string totalLine(const JourneyAnswer& answer) {
  return "最安: " + std::to_string(answer.tickets.size()) + " 枚で " + yen(answer.total) + "、通しより " +
         yen(answer.saving) + "安くなります\n";
}

// Under an answer of more than one ticket: how to travel on them.
std::string noteLines() {
  std::string out = "\n" + std::string(SplitTicketNoteTitle) + "\n";
  for (std::string_view line : SplitTicketNote) out += "  " + std::string(line) + "\n";
  return out;
}

// A station as asked: the argument, cleaned as the data's names are, then
// the network's name it was found as when that is another ("しんじゅく（新宿）").
std::string stationAsAsked(const std::string& typed, const std::string& found) {
  std::string asked = messageText(typed);
  return asked == found ? asked : asked + "（" + found + "）";
}

}  // namespace

std::string textReport(const JourneyAnswer& answer) {
  const std::string& departure = answer.legs.empty() ? answer.from : answer.legs.front().from;
  const std::string& arrival = answer.legs.empty() ? answer.to : answer.legs.back().to;
  std::string out = stationAsAsked(answer.from, departure) + " → " + stationAsAsked(answer.to, arrival) + "\n" +
                    eraTitle(answer.era) + "\n" + routeLine(answer) + throughLine(answer);
  if (answer.saving <= 0) return out + "通し乗車券がいちばん安く、分割しても安くなりません\n" + inferredLines(answer);
  out += "\n" + ticketTable(answer) + totalLine(answer) + inferredLines(answer);
  return answer.tickets.size() > 1 ? out + noteLines() : out;
}

}  // namespace mizor::journey
