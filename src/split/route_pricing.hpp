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

#include "fare/segment_fare.hpp"
#include "route/legs.hpp"
#include "route/rule_tables.hpp"
#include "split/pricing.hpp"
#include "split/ticket.hpp"

namespace mizor {

// The unit of a ticket's priced distance.
enum class DistanceUnit : std::uint8_t {
  Operating,        // "営業ｷﾛ": operating km on the trunk table
  FareCalculation,  // "運賃計算ｷﾛ": a mixed ticket, local parts converted, on the trunk table
  LocalOperating,   // "地交線営業ｷﾛ": operating km on the local table
};

// How a ticket between two stops is priced, decided from its stops alone.
struct TicketBasis {
  DistanceUnit unit = DistanceUnit::Operating;
  bool localTable = false;   // the local table (else the trunk table)
  bool whollyTrunk = false;  // the special rules may price it
  bool mixed = false;        // trunk parts in operating km, local parts converted
  TicketMark plainMark = TicketMark::None;  // its mark unless a special rule prices it
};

// Every stand-alone ticket between two stops of one route, each stop's
// facts and zone look-ups resolved once as the pricer is made. The lines of
// the route and the tables must outlive it.
class RoutePricer {
 public:
  RoutePricer(const LegRoute& route, const RuleTables& rules);

  const LegRoute& route() const { return route_; }
  const RuleTables& rules() const { return *rules_; }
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

 private:
  struct StopData;  // what every ticket reads of a stop, made once
  struct LegData;   // what every ticket reads of a leg
  template <typename Out>
  void priceInto(int from, int to, Out& out) const;

  LegRoute route_;
  const RuleTables* rules_;
  std::vector<RouteStop> stops_;
  std::vector<StopData> stopData_;
  std::vector<LegData> legData_;
  bool allOperating_ = false;  // a line of another kind on a route of two or more legs
};

// The stop of a ticket's end in route order is TicketEnd::position.

}  // namespace mizor
