// Stand-alone tickets of a route of any number of legs. Every ticket stands
// alone: the ticket from stop a to stop b (a before b in route order) costs
// the through fare of a journey from a to b along the same legs. Its legs are
// p..q: p the leg of a (for a junction, the later of its two legs), q the leg
// of b (for a junction, the earlier).
//
// - A route of two or more legs with a line whose kind is neither trunk nor
//   local prices every ticket on operating km on the trunk table with the
//   special rules allowed; on a one-leg route such a line is a trunk line.
// - One leg (p = q): the single-line ticket on that line (its kind picks the
//   table; the special rules on a trunk line only), the one-line zone set-up.
// - Over junctions (p < q): all trunk, all local or mixed by the kinds of
//   lines p..q. All trunk or all local: operating km on the trunk or local
//   table; mixed: each trunk part in operating km and each local part as the
//   difference of its ends' fare-calculation km, on the trunk table. The
//   special rules only for an all-trunk ticket.
// - Zones over junctions: the start's centre on line p, else (the start 50.0
//   km or less from the junction ending leg p) on line p+1; the end's on line
//   q, else (50.0 km or less from the junction starting leg q) on line q-1.
//   The centre distance is operating, along the route between the reference
//   points; the priced distance is measured as the ticket's distance is when
//   both points lie on legs p and q, else it is the centre distance.
//
// A ticket's zone halves are a value handed in (ZoneHalves): standing alone,
// each end is looked up as the ticket's own and its reach over a junction is
// measured from itself; a candidate of the dialogue's split search carries
// the through ticket's halves over instead (see ZoneHalves).
#pragma once

#include <cassert>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "fare/city_zones.hpp"
#include "fare/company_km.hpp"
#include "fare/line_facts.hpp"
#include "fare/rule_tables.hpp"
#include "fare/segment_fare.hpp"
#include "fare/tariff.hpp"
#include "fare/ticket_fare.hpp"
#include "route/legs.hpp"
#include "route/route.hpp"
#include "split/ticket.hpp"

namespace mizor {

// What a two-line route's mode says of all its tickets.
RouteKinds kindsOf(const Route& route);
// The basis of a ticket of a two-line route wholly on line 1 or 2, or over
// its junction (line 0).
TicketBasis ticketBasis(const Route& route, int line);

// What a stand-alone ticket costs: for sale, its full fare and its operating
// distance; not for sale (beyond the fare tables), the distance the tables
// refused. Four bytes, as a fare matrix keeps one for every ticket.
class StandAlonePrice {
 public:
  StandAlonePrice() = default;
  static StandAlonePrice sold(std::int16_t fare, std::int16_t operatingKm10) {
    assert(fare >= 0);
    return StandAlonePrice(fare, operatingKm10);
  }
  static StandAlonePrice refused(std::int16_t km10) { return StandAlonePrice(NotForSale, km10); }

  bool forSale() const { return fare_ != NotForSale; }
  std::int16_t fare() const {
    assert(forSale());
    return fare_;
  }
  std::int16_t operatingKm10() const {
    assert(forSale());
    return km10_;
  }
  std::int16_t refusedKm10() const {
    assert(!forSale());
    return km10_;
  }

 private:
  static constexpr std::int16_t NotForSale = -1;  // a fare is never below 0
  StandAlonePrice(std::int16_t fare, std::int16_t km10) : fare_(fare), km10_(km10) {}

  std::int16_t fare_ = NotForSale;
  std::int16_t km10_ = 0;
};

// One side of a stop: as the start of a ticket (on the later leg at a
// junction) or as its end (on the earlier leg), made once for every ticket
// that reads it.
struct StopSide {
  std::int16_t leg = 0;
  std::int16_t km = 0;  // stored km10 on that leg's line
  // From the stop to the leg's junction (the exit for a start, the entry for
  // an end): operating, and in the mixed unit (converted on a local line).
  int part = 0;
  int partMixed = 0;
  // [0]: looked up on its own leg's line; [1]: its centre found on the
  // neighbouring leg's line instead (next leg for a start, previous for an
  // end), when `hasNeighbour`.
  SegmentEnd end[2];
  bool hasNeighbour = false;
  // From each variant's reference point to the junction of its leg that
  // faces the ticket (operating), and for [0] in the mixed unit.
  int refPart[2] = {0, 0};
  int refPartMixed = 0;
};

struct StopData {
  StopSide start;
  StopSide end;
};

// The reference point an end of a ticket is measured from: its own leg's
// zone centre (or its station), or the neighbouring leg's centre.
struct ZoneReference {
  const SegmentEnd* end = nullptr;
  int leg = 0;
  int part = 0;  // from the point to its leg's junction facing the ticket, operating
};

// Which zone halves a ticket takes and from where the 50.0 km reach over a
// junction is measured. Standing alone (made by default) each end is looked
// up as the ticket's own, its reach measured from itself. Carried over from
// a through ticket (RoutePricer::halvesOf, then carryOver once it is set
// up), a ticket's end at the through ticket's departure or arrival takes the
// half the through ticket took there, even on one leg; any other end is
// looked up on its own leg's line and, its centre not there, on the
// neighbouring leg's when the through ticket's end on its own leg (the first
// or the last) lies within 50.0 km of the junction.
class ZoneHalves {
 public:
  ZoneHalves() = default;
  bool carried() const { return carried_; }

 private:
  friend class RoutePricer;
  // The through ticket's half at `side` as its set-up took it.
  ZoneReference startReference() const;
  ZoneReference endReference() const;

  bool carried_ = false;
  int from_ = -1, to_ = -1;     // the through ticket's stops
  StopSide fromSide_, toSide_;  // their sides
  // Once carried: the half each end took (its own, or with its centre on
  // the neighbouring leg), and the leg and part it is measured with.
  SegmentEnd startHalf_, endHalf_;
  int startLeg_ = 0, startPart_ = 0, endLeg_ = 0, endPart_ = 0;
};

// Room for an end made only on some paths (looked up by name, or with its
// centre found on a neighbouring leg), left unwritten until made: a
// candidate of the split search sets up several, most of them never made.
class EndRoom {
 public:
  EndRoom() {}  // leaves the room unwritten
  // The end `from` written into the room.
  SegmentEnd& make(const SegmentEnd& from = {}) { return *::new (static_cast<void*>(&end_)) SegmentEnd(from); }

 private:
  static_assert(std::is_trivially_destructible_v<SegmentEnd>);
  union {
    SegmentEnd end_;
  };
};

// A ticket set up (its distance and zones) and, once looked up, priced.
struct PricedTicket {
  // Its basis and its distances, priced and operating (from the reference
  // points once a zone rule applied), as the fare look-up reads and leaves
  // them (its companies' km are handed in for the look-up alone).
  FareBasis fare;
  city_zones::ZoneNaming naming = city_zones::ZoneNaming::None;
  const SegmentEnd* start = nullptr;
  const SegmentEnd* end = nullptr;
  TicketMark plainMark = TicketMark::None;
  bool beyond = false;  // the distance lies beyond the fare tables
  FareOutcome price;
};

// Every ticket between two stops of one route: stand-alone, or a split's
// half carrying a through ticket's zone halves over. Each stop's facts and
// zone look-ups are resolved once, as the pricer is made (every stop), or as
// a ticket asks for them (the dialogue's route, whose every stop is priced
// once or twice). The lines of the route and the tables must outlive it.
class RoutePricer {
 public:
  // Priced in `tariff` (the built-in era by default), whose tables and rule
  // switches must outlive the pricer.
  RoutePricer(const LegRoute& route, const RuleTables& rules, const Tariff& tariff = Tariff::builtIn());
  RoutePricer(const LegRoute& route, const RuleTables& rules, RouteKinds whole,
              const Tariff& tariff = Tariff::builtIn());
  // The dialogue's route of one or two legs, its kinds from its mode; its
  // stops' sides made as tickets ask for them. `facts`: its lines looked up
  // once against `rules` (null: by name), which must outlive the pricer.
  RoutePricer(const Route& route, const RuleTables& rules, const Tariff& tariff, const RouteFacts* facts);

  const LegRoute& route() const { return route_; }
  const RuleTables& rules() const { return *rules_; }
  const Tariff& tariff() const { return *tariff_; }
  int stopCount() const { return stopCount_; }
  // The stops in route order (empty on a pricer of sides made on demand).
  const std::vector<RouteStop>& stops() const { return stops_; }
  // The station at a stop, and its line.
  const StationRow& station(int stop) const;

  // For from < to: the basis of the ticket between the two stops.
  TicketBasis basis(int from, int to) const;
  // Its distance before any zone rule, in its unit.
  std::int16_t distanceKm10(int from, int to) const;
  // Its price: for sale or beyond the fare tables. Throws RunTimeError 6
  // when a 16-bit step overflows.
  StandAlonePrice price(int from, int to) const;
  // The whole ticket (its ends' TicketEnd::position the two stops) and its
  // fare's provenance, for a ticket for sale (price(from, to).forSale());
  // throws RunTimeError 6 on an overflow.
  Ticket ticket(int from, int to) const;

  // The ticket from `from` to `to` standing alone, its stops' sides made
  // once: set up by setUp, then carried over to its splits by carryOver.
  ZoneHalves halvesOf(int from, int to) const;
  // The two steps of the ticket of `halves` (standing alone), for a caller
  // that must know which one failed: the set-up (distance and zones;
  // RunTimeError 6 on an overflow), then the fare look-up (`beyond` set past
  // the tables). The set-up points into `halves`, which must outlive it.
  PricedTicket setUp(const ZoneHalves& halves) const;
  void lookUp(int from, int to, PricedTicket& ticket) const;
  // `halves` carried over from the through ticket `through` set up on them.
  static void carryOver(ZoneHalves& halves, const PricedTicket& through);
  // The ticket a set-up describes (its fare once looked up).
  static Ticket ticketOf(int from, int to, const PricedTicket& priced);
  // What a split search reads of the split at a stop between the carried
  // halves' ends, its two tickets priced in turn, the first fully before the
  // second: the sum of their fares (RunTimeError 6 at site::SplitTotal when
  // it overflows), or its refusal where a ticket lies beyond the fare tables
  // (the distance the tables refused; a refused first ticket leaves the
  // second unpriced). Each ticket throws RunTimeError 6 on an overflow.
  struct SplitTotal {
    std::int16_t total = 0;
    bool refused = false;
    std::int16_t refusedKm10 = 0;
  };
  // The splits at stops `first` .. `last` - 1 in turn, each appended to `out`
  // as it is priced and summed: a refused one ends the run, appended; an
  // overflow throws with `out` holding the splits before it.
  void splitTotalsInto(int first, int last, const ZoneHalves& halves, std::vector<SplitTotal>& out) const;
  // The same split's two tickets in full, for a split whose fares were not refused.
  void splitTickets(int split, const ZoneHalves& halves, Ticket& first, Ticket& second) const;

  // What every ticket reads of a leg and of each side of a stop.
  enum class LegKind : std::uint8_t { Trunk, Local, Other };
  struct LegData {
    std::int16_t entryKm = 0;  // stored km10 of the entry and the exit on the leg's line
    std::int16_t exitKm = 0;
    LegKind kind = LegKind::Trunk;
  };

 private:
  class SideAt;
  class StoredSide;
  class CarriedSide;
  void setUpLegs();
  StopData sidesOf(int index) const;
  const StopSide& startSide(int index, StopData& made) const;
  const StopSide& endSide(int index, StopData& made) const;
  void setUpSide(StopSide& side, const SideAt& at, bool towardsExit) const;
  void setUpBases();
  void lookUpInto(int from, int to, PricedTicket& out) const;
  // The end at station `station` of leg `leg`'s line, looked up on that
  // line: from its facts, or by name into `made`.
  const SegmentEnd& ownEnd(int leg, int station, EndRoom& made) const;
  RouteStop stopAt(int index) const;
  TicketBasis basisOfLegs(int p, int q) const;
  // The whole legs firstLeg .. endLeg - 1, operating or in the mixed unit.
  long long middle(int firstLeg, int endLeg, bool mixed) const;
  std::int16_t distanceKm10(const StopSide& a, const StopSide& b) const;
  template <typename Start, typename End>
  void setUpInto(const Start& a, const End& b, PricedTicket& out) const;
  template <typename Start, typename End>
  void price(int from, int to, const Start& a, const End& b, PricedTicket& out) const;
  template <typename Take>
  bool priceSplit(int split, const ZoneHalves& halves, Take take, std::int16_t& refusedKm10) const;

  LegRoute route_;
  const RuleTables* rules_;
  const Tariff* tariff_;
  std::vector<const LineFacts*> facts_;  // by leg, when looked up once (else empty: by name)
  int stopCount_ = 0;
  std::vector<RouteStop> stops_;
  std::vector<StopData> stopData_;  // empty: made on demand
  std::vector<LegData> legData_;
  int legCount_ = 0;
  std::vector<TicketBasis> bases_;  // of the tickets on legs p..q, at p * legCount_ + q
  // The dialogue's route: the position of its junction (its last stop on
  // one line), the first leg's last stop.
  int junctionPosition_ = 0;
  // By leg (index l: the legs before l): lengths operating and in the mixed
  // unit, and how many are trunk and local lines.
  std::vector<long long> prefixOp_, prefixMixed_;
  std::vector<int> prefixTrunk_, prefixLocal_;
  bool allOperating_ = false;  // a line of another kind on a route of two or more legs
  bool routeMixed_ = false;    // trunk and local lines, no other kind
  CompanyKmAlong companies_;
};

// The name of a ticket's end as the ticket shows it (Shift-JIS).
std::string ticketedName(const RoutePricer& pricer, const TicketEnd& end);

}  // namespace mizor
