// The split search of one query: the through ticket, every candidate split
// judged against the cheapest so far, the trace on the screen, the report of
// the cheapest split and the highlight of the equally cheap ones.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "fare/segment_fare.hpp"

namespace mizor {

// The mark shown beside a ticket: "", " 地" (wholly on the local line of a
// mixed route), " 計" (over the junction of a mixed route), or " 特", " 電",
// " 山" (priced by a special rule).
using TicketMark = std::string;

// What the report shows of one ticket.
struct TicketResult {
  std::string from;   // the start as ticketed (a zone name may stand for the station)
  std::string to;     // the end as ticketed
  TicketMark mark;
  std::int16_t km10 = 0;  // the distance priced
  std::int16_t fare = 0;  // yen
};

struct SplitCandidate {
  TicketResult ticket1;  // departure to the split station
  TicketResult ticket2;  // split station to the arrival
  std::int16_t total = 0;
};

// Where an accepted candidate's name stands in the trace.
struct ShownCandidate {
  int row = 0;
  int column = 0;
  std::string stationName;
};

inline constexpr std::size_t MaxShown = 30;

struct SplitSearch {
  std::int16_t throughDistance = 0;
  std::int16_t throughFare = 0;
  SegmentEnd departureEnd;  // the departure's zone halves from the through ticket
  SegmentEnd arrivalEnd;    // the arrival's
  std::int16_t bestTotal = 0;
  int tieCount = 1;
  SplitCandidate best;
  std::deque<ShownCandidate> shown;  // the newest MaxShown accepted candidates
};

// Reject marks of the trace.
inline constexpr std::string_view StationReject = ">";
inline constexpr std::string_view JunctionReject = "\xA5";  // half-width "･"

// Prints a distance in km followed by "km ".
void printDistance(Console& console, std::int16_t km10);

// After the through ticket's zone set-up: keeps the departure's and the
// arrival's halves and, when a zone rule applied, prints the zone part.
void takeThroughZones(Console& console, SplitSearch& search, const SegmentFare& through);

// After the through ticket's look-up: the label (`ordinaryLabel` when the
// ordinary tables priced it) and the through-fare row.
void printThroughFare(Console& console, SplitSearch& search, const SegmentFare& through,
                      const std::string& ordinaryLabel);

// The rule row, "分割調査中: " and the trace colour; the search starts afresh.
void startSplitSearch(Console& console, SplitSearch& search);

// Judges a priced candidate: a reject mark when it is dearer than the best
// so far, else it becomes the best and its name and total join the trace.
void acceptCandidate(Console& console, SplitSearch& search, const SplitCandidate& candidate,
                     const std::string& stationName, std::string_view rejectMark);

// The closing report and, after a best split line, the highlight.
void printSplitReport(Console& console, const SplitSearch& search);
void highlightCheapest(Console& console, const SplitSearch& search);

// The mark of a ticket that a special rule priced, or `mark` as it stands.
TicketMark markForRule(FareRule rule, const TicketMark& mark);

}  // namespace mizor
