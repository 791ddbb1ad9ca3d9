#include "split/single_line.hpp"

#include "text/int16.hpp"
#include "console/screen_texts.hpp"
#include "fare/city_zones.hpp"
#include "fare/fare_lookup.hpp"
#include "split/pricing.hpp"
#include "split/split_texts.hpp"

namespace mizor {

namespace {

constexpr ErrorSite SingleLineSite{5, 0x0421};

void showScreen(Console& console, const LineData& line) {
  console.clearScreen();
  console.setColour(15);
  console.printText(titleLine(), true);
  console.setColour(7);
  console.printText("", true);
  console.printText(splitTexts().lineHeader + line.lineName, true);
  console.printText("", true);
}

// The station of that name on the line; prints the refusal when there is none.
int findStation(Console& console, const LineData& line, const std::string& name) {
  // Index 0 means no such station, so callers can use 0 as their own "nothing to price" value.
  int index = line.find(name);
  if (index == 0) console.printText(splitTexts().notFound, true);
  return index;
}

// Serves one query: search_ gathers state from the through ticket up to the report, so a new query
// needs a new object. line_ refers to the caller's route, which must outlive it.
class SingleLineSearch {
 public:
  SingleLineSearch(Console& console, const Route& route, const StationQuery& query, const RuleTables& rules,
                   bool localTable)
      : console_(console), context_{route, query, rules}, line_(route.line1), localTable_(localTable) {}

  void run() {
    const StationQuery& query = context_.query;
    search_.throughDistance = int16::distance(query.arrivalKm10, query.departureKm10, SingleLineSite);
    printDistance(console_, search_.throughDistance);
    priceThrough();
    startSplitSearch(console_, search_);
    int step = query.arrivalIndex >= query.departureIndex ? 1 : -1;
    // With equal ends the step would be 1 and k would start just past the arrival, never meeting
    // it. Otherwise both ends are left out in either direction: 3 to 7 tries 4, 5, 6; 7 to 3 tries
    // 6, 5, 4; neighbours try none.
    if (query.arrivalIndex != query.departureIndex) {
      for (int k = query.departureIndex + step; k != query.arrivalIndex; k += step) trySingleLineSplit(k);
    }
    printSplitReport(console_, search_);
  }

 private:
  const StationRow& departure() const { return line_.station(context_.query.departureIndex); }
  const StationRow& arrival() const { return line_.station(context_.query.arrivalIndex); }

  void priceThrough() {
    SegmentFare through = fill(SegmentFare{}, search_.throughDistance);
    through.start.name = context_.query.departureName;
    through.end.name = context_.query.arrivalName;
    // Each reference point starts at the station's own km, set before the zone rules receive the
    // ticket; the fare is looked up only after them.
    through.start.refKm = departure().km10;
    through.end.refKm = arrival().km10;
    applyZoneRulesOneLine(through, line_, context_.rules);
    takeThroughZones(console_, search_, through);
    lookUpFare(through, context_.route.mode, context_.rules);
    printThroughFare(console_, search_, through, line_.kind);
  }

  SegmentFare fill(SegmentFare ticket, std::int16_t km10) const {
    ticket.distance = km10;
    ticket.localTable = localTable_;
    ticket.trunkSegment = false;
    return ticket;
  }

  void trySingleLineSplit(int k) {
    const StationRow& split = line_.station(k);
    const StationQuery& query = context_.query;
    // The outer ends come from search_, while the distance is measured afresh between the split
    // and the journey's own station.
    SegmentFare first = fill(ticketToSplit(search_.departureEnd, departure().name, split),
                             int16::distance(split.km10, query.departureKm10, SingleLineSite));
    TicketResult ticket1 = priceTicket(first, ZoneSetUp::OnLine1, "", context_);
    SegmentFare second = fill(ticketFromSplit(split, search_.arrivalEnd, arrival().name),
                              int16::distance(query.arrivalKm10, split.km10, SingleLineSite));
    TicketResult ticket2 = priceTicket(second, ZoneSetUp::OnLine1, "", context_);
    acceptCandidate(console_, search_, makeCandidate(std::move(ticket1), std::move(ticket2)), split.name,
                    StationReject);
  }

  Console& console_;
  PricingContext context_;
  const LineData& line_;
  bool localTable_;
  SplitSearch search_;
};

}  // namespace

void evaluateSingleLineQuery(Console& console, Route& route, const StationQuery& query, const RuleTables& rules) {
  bool local = route.line1.kind == localKind();
  // Set before the search is built, since the through fare is looked up by the route's mode. For a
  // line of another kind the caller's mode stays as it is.
  if (local) route.mode = DistanceMode::BothLocal;
  SingleLineSearch(console, route, query, rules, local).run();
}

void singleLineScreen(Console& console, Route& route, StationQuery& query, const RuleTables& rules) {
  for (;;) {
    showScreen(console, route.line1);
    std::string departure = console.inputLine(departurePrompt(), false);
    std::string arrival = console.inputLine(arrivalPrompt(), false);
    if (departure.empty() || arrival.empty()) return;
    int from = findStation(console, route.line1, departure);
    // An unknown departure skips the arrival's look-up, so one round prints at most one refusal.
    int to = from == 0 ? 0 : findStation(console, route.line1, arrival);
    if (to != 0) {
      query = StationQuery{departure, arrival, from, route.line1.station(from).km10, to, route.line1.station(to).km10};
      evaluateSingleLineQuery(console, route, query, rules);
    }
    // Holds the result or refusal on screen, as the next round begins by clearing it.
    console.waitForKey();
  }
}

}  // namespace mizor
