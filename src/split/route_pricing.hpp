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
// With one or two legs these are the rules of a one-line and a two-line
// route (priceStandAlone).
#pragma once

#include <cstdint>
#include <vector>

#include "fare/company_km.hpp"
#include "fare/segment_fare.hpp"
#include "fare/tariff.hpp"
#include "route/legs.hpp"
#include "fare/rule_tables.hpp"
#include "split/pricing.hpp"
#include "split/ticket.hpp"

namespace mizor {



// What a two-line route's mode says of all its tickets.
RouteKinds kindsOf(const Route& route);
// The basis of a ticket of a two-line route wholly on line 1 or 2, or over
// its junction (line 0).
TicketBasis ticketBasis(const Route& route, int line);

// Every stand-alone ticket between two stops of one route, each stop's
// facts and zone look-ups resolved once as the pricer is made. The lines of
// the route and the tables must outlive it.
class RoutePricer {
 public:
  // Priced in `tariff` (the built-in era by default), whose tables and rule
  // switches must outlive the pricer.
  RoutePricer(const LegRoute& route, const RuleTables& rules, const Tariff& tariff = Tariff::builtIn());
  RoutePricer(const LegRoute& route, const RuleTables& rules, RouteKinds whole,
              const Tariff& tariff = Tariff::builtIn());

  const LegRoute& route() const { return route_; }
  const RuleTables& rules() const { return *rules_; }
  const Tariff& tariff() const { return *tariff_; }
  int stopCount() const { return static_cast<int>(stops_.size()); }
  const std::vector<RouteStop>& stops() const { return stops_; }
  // The station at a stop, and its line.
  const StationRow& station(int stop) const;

  // For from < to: the basis of the ticket between the two stops.
  TicketBasis basis(int from, int to) const;
  // Its distance before any zone rule, in its unit.
  std::int16_t distanceKm10(int from, int to) const;
  // Its full fare (-1: beyond the fare tables) and operating distance (when
  // not for sale, the distance the tables refused). Throws RunTimeError 6
  // when a 16-bit step overflows.
  StandAlonePrice price(int from, int to) const;
  // The whole ticket (its ends' TicketEnd::position the two stops); throws
  // DistanceBeyondTable beyond the tables, RunTimeError 6 on an overflow.
  Ticket ticket(int from, int to) const;

  // What every ticket reads of a leg and of each side of a stop, made once.
  enum class LegKind : std::uint8_t { Trunk, Local, Other };
  struct LegData {
    std::int16_t entryKm = 0;  // stored km10 of the entry and the exit on the leg's line
    std::int16_t exitKm = 0;
    LegKind kind = LegKind::Trunk;
  };

  // One side of a stop: as the start of a ticket (on the later leg at a
  // junction) or as its end (on the earlier leg).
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

 private:
  void setUpStop(int index);
  void setUpSide(StopSide& side, int leg, int station, bool towardsExit) const;
  TicketBasis basisOfLegs(int p, int q) const;
  // The whole legs firstLeg .. endLeg - 1, operating or in the mixed unit.
  long long middle(int firstLeg, int endLeg, bool mixed) const;
  template <typename Out>
  void priceInto(int from, int to, Out& out) const;

  LegRoute route_;
  const RuleTables* rules_;
  const Tariff* tariff_;
  std::vector<RouteStop> stops_;
  std::vector<StopData> stopData_;
  std::vector<LegData> legData_;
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

// The stop of a ticket's end in route order is TicketEnd::position.

}  // namespace mizor
