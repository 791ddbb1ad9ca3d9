/*
 * Runs the split search of a journey over two lines and reports it on the console as it goes.
 * run() computes the through distance, prices the through ticket, then tries the split stations in
 * travel order. A split on either line pairs a ticket along that line with one over the junction;
 * a split at the junction gives one ticket on each line. The results gather in search_, which
 * later steps read, so the order of the steps in run() matters.
 */
#include "split/two_line.hpp"

#include "text/int16.hpp"
#include "fare/city_zones.hpp"
#include "fare/fare_lookup.hpp"
#include "split/split_texts.hpp"

namespace mizor {

namespace {

constexpr ErrorSite TwoLineSite{5, 0x0413};

// Serves one query: search_ starts empty with the object and run() fills it once. The console and
// context are held by reference and must outlive it.
class TwoLineSearch {
 public:
  TwoLineSearch(Console& console, const PricingContext& context)
      : console_(console), context_(context), route_(context.route), query_(context.query) {}

  void run() {
    search_.throughDistance = int16::add(int16::distance(route_.junctionKm1, query_.departureKm10, TwoLineSite),
                                         int16::distance(query_.arrivalKm10, route_.junctionKm2, TwoLineSite),
                                         TwoLineSite);
    printDistance(console_, search_.throughDistance);
    priceThrough();
    startSplitSearch(console_, search_);
    tryLine1Splits();
    tryJunctionSplit();
    tryLine2Splits();
    printSplitReport(console_, search_);
  }

 private:
  bool mixed() const {
    return route_.mode == DistanceMode::Line1Converted || route_.mode == DistanceMode::Line2Converted;
  }
  bool line1Local() const { return route_.mode == DistanceMode::Line1Converted; }
  bool line2Local() const { return route_.mode == DistanceMode::Line2Converted; }
  std::string mark(bool when, const std::string& text) const { return when ? text : std::string(); }

  const StationRow& departure() const { return route_.line1.station(query_.departureIndex); }
  const StationRow& arrival() const { return route_.line2.station(query_.arrivalIndex); }

  void priceThrough() {
    SegmentFare through;
    through.distance = search_.throughDistance;
    through.start.name = query_.departureName;
    through.end.name = query_.arrivalName;
    through.start.refKm = departure().km10;
    through.end.refKm = arrival().km10;
    // The zone rules come before the look-up because they can rename the ends and measure the
    // distance from the zone centres, and the fare must be that of the resulting distance.
    applyZoneRulesTwoLines(through, route_, query_, context_.rules);
    takeThroughZones(console_, search_, through);
    lookUpFare(through, route_.mode, context_.rules);
    printThroughFare(console_, search_, through, route_.distanceLabel);
  }

  // A ticket along one line: its operating distance, the local table on the
  // local line of a mixed route, the special rules on its trunk line.
  TicketResult priceOnLine(SegmentFare ticket, int line, std::int16_t km10) const {
    bool local = line == 1 ? line1Local() : line2Local();
    bool trunk = line == 1 ? line2Local() : line1Local();
    ticket.distance = km10;
    ticket.localTable = local;
    ticket.trunkSegment = trunk;
    return priceTicket(ticket, line == 1 ? ZoneSetUp::OnLine1 : ZoneSetUp::OnLine2,
                       mark(local, splitTexts().localMark), context_);
  }

  // A ticket over the junction: its distance in the route's unit.
  TicketResult priceOverJunction(SegmentFare ticket, std::int16_t km10) const {
    ticket.distance = km10;
    return priceTicket(ticket, ZoneSetUp::OverJunction, mark(mixed(), splitTexts().convertedMark), context_);
  }

  void tryLine1Split(int k) {
    const StationRow& split = route_.line1.station(k);
    TicketResult ticket1 = priceOnLine(ticketToSplit(search_.departureEnd, departure().name, split), 1,
                                       int16::distance(split.km10, departure().km10, TwoLineSite));
    // The second ticket adds parts of both lines, so the split's place comes from routeKm10, in
    // the route's unit, and not from its km10 as above.
    std::int16_t km10 = int16::add(int16::distance(route_.junctionKm1, routeKm10(route_, 1, k), TwoLineSite),
                                   int16::distance(query_.arrivalKm10, route_.junctionKm2, TwoLineSite),
                                   TwoLineSite);
    TicketResult ticket2 =
        priceOverJunction(ticketFromSplit(split, search_.arrivalEnd, arrival().name), km10);
    acceptCandidate(console_, search_, makeCandidate(std::move(ticket1), std::move(ticket2)), split.name,
                    StationReject);
  }

  void tryJunctionSplit() {
    const StationRow& junction1 = route_.line1.station(route_.junction1);
    const StationRow& junction2 = route_.line2.station(route_.junction2);
    TicketResult ticket1 = priceOnLine(ticketToSplit(search_.departureEnd, departure().name, junction1), 1,
                                       int16::distance(junction1.km10, departure().km10, TwoLineSite));
    TicketResult ticket2 = priceOnLine(ticketFromSplit(junction2, search_.arrivalEnd, arrival().name), 2,
                                       int16::distance(arrival().km10, junction2.km10, TwoLineSite));
    acceptCandidate(console_, search_, makeCandidate(std::move(ticket1), std::move(ticket2)), junction1.name,
                    JunctionReject);
  }

  void tryLine2Split(int k) {
    const StationRow& split = route_.line2.station(k);
    std::int16_t km10 = int16::add(int16::distance(route_.junctionKm1, query_.departureKm10, TwoLineSite),
                                   int16::distance(routeKm10(route_, 2, k), route_.junctionKm2, TwoLineSite),
                                   TwoLineSite);
    TicketResult ticket1 =
        priceOverJunction(ticketToSplit(search_.departureEnd, departure().name, split), km10);
    TicketResult ticket2 = priceOnLine(ticketFromSplit(split, search_.arrivalEnd, arrival().name), 2,
                                       int16::distance(arrival().km10, split.km10, TwoLineSite));
    acceptCandidate(console_, search_, makeCandidate(std::move(ticket1), std::move(ticket2)), split.name,
                    StationReject);
  }

  // Line-1 stations from the departure towards the junction, ends excluded.
  void tryLine1Splits() {
    int step = route_.junction1 >= query_.departureIndex ? 1 : -1;
    // Station numbers may run either way: departure 8 and junction 5 try 7, then 6, and neighbours
    // try nothing. The loop ends only on meeting the junction, so the departure must not be the
    // junction itself.
    for (int k = query_.departureIndex + step; k != route_.junction1; k += step) tryLine1Split(k);
  }

  // Line-2 stations from the junction towards the arrival, ends excluded.
  void tryLine2Splits() {
    int step = query_.arrivalIndex >= route_.junction2 ? 1 : -1;
    // Ends only on meeting the arrival, which must therefore differ from the junction. Junction 3
    // and arrival 6 try 4, then 5.
    for (int k = route_.junction2 + step; k != query_.arrivalIndex; k += step) tryLine2Split(k);
  }

  Console& console_;
  const PricingContext& context_;
  const Route& route_;
  const StationQuery& query_;
  // Candidates are judged against the cheapest so far, so the order in which they reach this state
  // affects which are accepted.
  SplitSearch search_;
};

}  // namespace

void evaluateTwoLineQuery(Console& console, const PricingContext& context) {
  TwoLineSearch(console, context).run();
}

}  // namespace mizor
