// Pricing one ticket of a route: the zone set-up it needs, then the fare
// look-up. A ticket stands alone (both ends looked up, as the through ticket
// of a question between them) or is a candidate's half (the journey's end
// carried over from the through ticket, only the split station looked up).
#pragma once

#include <span>
#include <vector>

#include "fare/city_zones.hpp"
#include "fare/company_km.hpp"
#include "fare/fare_lookup.hpp"
#include "fare/line_facts.hpp"
#include "fare/segment_fare.hpp"
#include "fare/tariff.hpp"
#include "route/route.hpp"
#include "fare/rule_tables.hpp"
#include "route/stations.hpp"
#include "split/ticket.hpp"
#include "text/int16.hpp"

namespace mizor {

// What a query's tickets are priced against; read only.
struct PricingContext {
  const Route& route;
  const StationQuery& query;
  const RuleTables& rules;
  const Tariff& tariff = Tariff::builtIn();
  // The lines' facts looked up once against `rules`, or null: looked up by name.
  const RouteFacts* facts = nullptr;
};

// A ticket being priced together with the record its zone set-up left: the
// through ticket's halves are what its candidates carry over.
struct PricedSegment {
  Ticket ticket;
  SegmentFare segment;
  TicketBasis basis;
  TicketMark plainMark = TicketMark::None;  // the mark unless a special rule prices it
};

// The ticket from stop `from` to stop `to` (positions in route order, from <=
// to; the same stop twice, a ticket of no length) standing alone: wholly on one line (a junction counts as on both) with
// that line's table and rules, else over the junction in the route's unit
// with its own zone set-up and its own 50.0 km reach. Throws
// DistanceBeyondTable past the tables and RunTimeError 6 when a 16-bit step
// overflows.
PricedSegment priceStandAlone(const Route& route, const RuleTables& rules, int from, int to,
                              const Tariff& tariff = Tariff::builtIn());

// The two steps of priceStandAlone, for a caller that must know which one
// failed: the distance and the zone set-up (the ticket complete but for its
// fare, rule and mark), then the fare look-up.
PricedSegment setUpStandAlone(const Route& route, const RuleTables& rules, int from, int to);
// `companies`: the ticket's km inside each company with tables of its own
// (null: inside none).
void lookUpStandAlone(PricedSegment& priced, const RuleTables& rules, const Tariff& tariff, const CompanyKm* companies);

// What a stand-alone ticket costs: its full fare (-1: not for sale, beyond
// the fare tables) and its operating distance (when not for sale, the
// distance the tables refused).
struct StandAlonePrice {
  std::int16_t fare = -1;
  std::int16_t operatingKm10 = 0;
};

// The distance of a ticket from `from` to `to` before any zone rule: on one
// line its operating distance, over the junction in the route's unit.
std::int16_t ticketKm10(const Route& route, int from, int to);

// The fares of a candidate's two tickets.
struct CandidateFares {
  std::int16_t first = 0;
  std::int16_t second = 0;
};

// The candidates of one search priced against what they share, made once:
// the journey's two ends (the route's first and last stops) carried over from
// the through ticket and the lines' station facts. A candidate is priced on
// its split station's end and the shared figures alone; its tickets are
// written out only when asked for. A split station is a stop's position in
// route order. The route, the query and the tables must outlive it.
class SplitPricer {
 public:
  // `companies`: the route's km inside each company, which must outlive it.
  SplitPricer(const PricingContext& context, const SegmentFare& through, const CompanyKmAlong& companies);
  // The fares of the candidate at `split`, the first ticket priced fully
  // before the second; the split station is looked up once when both
  // tickets take it on the same line.
  CandidateFares fares(int split) const;
  // The same candidate's two tickets in full.
  void price(int split, Ticket& first, Ticket& second) const;
  // A candidate's first ticket, the departure to `split`, written over `ticket`.
  void toSplit(int split, Ticket& ticket) const;
  // Its second, `split` to the arrival.
  void fromSplit(int split, Ticket& ticket) const;

 private:
  // One ticket of a candidate as priced: what its zone set-up and fare
  // look-up decided.
  struct Half {
    std::int16_t km10 = 0;
    FareOutcome price;
    city_zones::ZoneNaming naming = city_zones::ZoneNaming::None;
    TicketMark plainMark = TicketMark::None;
    bool localTable = false;
    std::int16_t splitFound = CentreNotFound;  // where the split station's centre was found for this ticket
  };
  // The split station's end (on the line a ticket takes it), looked up on that line.
  SegmentEnd splitEnd(RouteStop split) const;
  // `ReadsOperating`: false where the tariff reads no half's operating km
  // nor its km inside a company (needsOperating_ false), so that a half
  // skips them.
  template <bool ReadsOperating>
  Half toSplit(RouteStop split, int position, const SegmentEnd& end) const;
  template <bool ReadsOperating>
  Half fromSplit(RouteStop split, int position, const SegmentEnd& end) const;
  template <bool ReadsOperating>
  CandidateFares faresOf(int split) const;
  // The fare look-up of a half on `basis`: its fare, and its distance and
  // table as priced. `operatingKm10` and `companies` (its km inside each
  // company, or null) are set only where the tariff reads them (needsOperating_).
  void priceHalf(Half& half, const TicketBasis& basis, int operatingKm10, const CompanyKm* companies,
                 const SegmentEnd& start, const SegmentEnd& end) const;
  // The operating km10 of a half over the junction: from its stations
  // (`stations`), or once a zone rule named it from its reference points.
  template <typename StartLeg, typename EndLeg>
  static int overJunctionOperating(const Half& half, const SegmentEnd& start, const SegmentEnd& end, StartLeg startLeg,
                                   EndLeg endLeg, int stations) {
    if (half.naming == city_zones::ZoneNaming::None) return stations;
    return city_zones::foundSum(start, end) < 0 ? half.km10 : startLeg() + endLeg();
  }
  // The ticket a half describes: a candidate's first ticket, to `split`
  // (whose end is `end`), or its second, from `split`.
  Ticket firstTicket(const Half& half, int split, const SegmentEnd& end) const;
  Ticket secondTicket(const Half& half, int split, const SegmentEnd& end) const;
  // The stop at `position` as the first ticket ends there (a junction on
  // the departure's leg), and as the second starts there (on the arrival's).
  RouteStop asFirstEnd(int position) const;
  RouteStop asSecondStart(int position) const;
  // A station's distance in the route's unit on leg `leg`.
  std::int16_t unitKm10(int leg, int station) const;

  const Route& route_;
  const LineData* lines_[2];  // of legs 0 and 1 (the second empty on a line alone)
  std::int16_t junctionStoredKm_[2];  // the junction's stored km10 on each line
  const StationQuery& query_;
  const RuleTables& rules_;
  const Tariff& tariff_;
  int junctionPosition_;  // the junction's position in route order (the last stop on a line alone)
  // Of line 1 and line 2 when looked up once (PricingContext::facts), else
  // null: the stations' facts, and each zone centre's station.
  const StationFacts* facts_[2];
  const std::int16_t* centreStations_[2];
  // What the candidates share of each end of the journey, taken once; a
  // difference is checked where a ticket would have measured it.
  struct JourneyEnd {
    int position;
    RouteStop stop;
    std::int16_t km10;                  // stored km10 on its line
    int16::MeasuredDistance leg;        // the junction to it, in the route's unit
    int16::MeasuredDistance reach;      // the junction to it, stored km10 on its line
    int16::MeasuredDistance centreLeg;  // the junction to its carried reference point (startCentreLeg, endCentreLeg)
    TicketBasis basis;  // of a ticket wholly on its line
    SegmentEnd end;  // as the through ticket's zone set-up left it, under its station's own name
  };
  // The end of `side` (0 the departure, on leg 0, 1 the arrival, on the last leg).
  static JourneyEnd journeyEnd(const PricingContext& context, const SegmentFare& through, int side);
  JourneyEnd ends_[2];  // [0] the departure, [1] the arrival
  TicketBasis overJunction_;  // of a ticket over the junction
  const CompanyKmAlong& companies_;
  bool needsOperating_;  // a half's fare reads its operating km (a company's part, or the short mixed ticket)
};

}  // namespace mizor
