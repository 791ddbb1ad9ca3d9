#include "split/route_pricing.hpp"

#include <cstdlib>

#include "fare/city_zones.hpp"
#include "fare/fare_lookup.hpp"
#include "fare/fare_tables.hpp"
#include "fare/ticket_fare.hpp"
#include "text/error_sites.hpp"
#include "text/int16.hpp"

namespace mizor {

namespace {

// A distance that does not fit 16 bits, and one whose fare-calculation km
// overflowed as it was rounded, kept as values so large that a sum holding
// them fails its 16-bit check: at its own site, or where the conversion
// rounds (a ticket converts its ends before it measures anything).
constexpr int Unfit = 1 << 16;
constexpr int Unconverted = 1 << 30;
constexpr int MaxKm10 = 32767;

int fitted(int value) { return value > MaxKm10 ? Unfit : value; }
int gap(int a, int b) { return fitted(std::abs(a - b)); }

// The fare-calculation km10 of a stored km10, or Unconverted when it overflows.
int convertedOrUnfit(std::int16_t km10) {
  try {
    return toFareKm10(km10);
  } catch (const RunTimeError&) {
    return Unconverted;
  }
}

int convertedGap(std::int16_t a, std::int16_t b) {
  int ca = convertedOrUnfit(a);
  int cb = convertedOrUnfit(b);
  return ca == Unconverted || cb == Unconverted ? Unconverted : gap(ca, cb);
}

// A checked sum of non-negative parts, each at most Unconverted.
std::int16_t checkedSum(long long total, ErrorSite site) {
  if (total > MaxKm10) [[unlikely]] throwOverflow(total >= Unconverted ? site::Rounding : site);
  return static_cast<std::int16_t>(total);
}

RoutePricer::LegKind kindOf(const LineData& line) {
  if (line.kind == trunkKind()) return RoutePricer::LegKind::Trunk;
  if (line.kind == localKind()) return RoutePricer::LegKind::Local;
  return RoutePricer::LegKind::Other;
}

// An end at station `number` of `line`, looked up on that line (its zone taken
// and its centre sought there).
SegmentEnd ownLineEnd(const LineData& line, int number, const RuleTables& rules) {
  SegmentEnd end;
  end.station = &line.station(number);
  end.facts = rules.factsOf(end.station->name);
  end.refKm = end.station->km10;
  lookUpOneLine(end, line, rules);
  return end;
}

// The same end with its centre found on the neighbouring leg's `line`
// instead; false when the centre is not one of that line's stations.
bool neighbourEnd(const SegmentEnd& own, const LineData& line, SegmentEnd& out) {
  if (own.facts.zoneRow == 0 || own.zoneFound != CentreNotFound) return false;
  out = own;
  return city_zones::findCentre(out, line, CentreOnOtherLine);
}

TicketEnd ticketEndOf(int position, const SegmentEnd& end, city_zones::ZoneNaming naming) {
  TicketEnd result;
  result.position = static_cast<std::int16_t>(position);
  if (!city_zones::renamedBy(naming, end)) return result;
  result.as = naming == city_zones::ZoneNaming::InnerYamanote ? TicketedAs::InnerYamanote : TicketedAs::CityZone;
  result.centre = &end.centre->name;
  return result;
}

}  // namespace

namespace {

// What one ticket's set-up decided.
struct Evaluation {
  std::int16_t distance = 0;   // priced
  std::int16_t operating = 0;  // operating, from the reference points once a zone rule applied
  TicketBasis basis;
  city_zones::ZoneNaming naming = city_zones::ZoneNaming::None;
  const SegmentEnd* start = nullptr;
  const SegmentEnd* end = nullptr;
  TicketMark plainMark = TicketMark::None;
  bool beyond = false;  // the distance lies beyond the ordinary table
  FareOutcome price;
};

}  // namespace

RoutePricer::RoutePricer(const LegRoute& route, const RuleTables& rules, const Tariff& tariff)
    : route_(route), rules_(&rules), tariff_(&tariff), stops_(route_.stops()), companies_(route_, tariff) {
  int legs = route_.legCount();
  legData_.resize(static_cast<std::size_t>(legs));
  prefixOp_.assign(static_cast<std::size_t>(legs) + 1, 0);
  prefixMixed_.assign(static_cast<std::size_t>(legs) + 1, 0);
  prefixTrunk_.assign(static_cast<std::size_t>(legs) + 1, 0);
  prefixLocal_.assign(static_cast<std::size_t>(legs) + 1, 0);
  bool anyTrunk = false, anyLocal = false, anyOther = false;
  for (int l = 0; l < legs; ++l) {
    const Leg& leg = route_.legs[static_cast<std::size_t>(l)];
    LegData& data = legData_[static_cast<std::size_t>(l)];
    data.entryKm = leg.line->station(leg.entry).km10;
    data.exitKm = leg.line->station(leg.exit).km10;
    data.kind = kindOf(*leg.line);
    if (data.kind == RoutePricer::LegKind::Other && legs == 1) data.kind = RoutePricer::LegKind::Trunk;
    anyTrunk |= data.kind == RoutePricer::LegKind::Trunk;
    anyLocal |= data.kind == RoutePricer::LegKind::Local;
    anyOther |= data.kind == RoutePricer::LegKind::Other;
    auto at = static_cast<std::size_t>(l);
    int op = gap(data.exitKm, data.entryKm);
    int mixed = data.kind == RoutePricer::LegKind::Local ? convertedGap(data.exitKm, data.entryKm) : op;
    prefixOp_[at + 1] = prefixOp_[at] + op;
    prefixMixed_[at + 1] = prefixMixed_[at] + mixed;
    prefixTrunk_[at + 1] = prefixTrunk_[at] + (data.kind == RoutePricer::LegKind::Trunk ? 1 : 0);
    prefixLocal_[at + 1] = prefixLocal_[at] + (data.kind == RoutePricer::LegKind::Local ? 1 : 0);
  }
  allOperating_ = anyOther;
  routeMixed_ = anyTrunk && anyLocal && !anyOther;
  stopData_.resize(stops_.size());
  for (std::size_t i = 0; i < stops_.size(); ++i) setUpStop(static_cast<int>(i));
}

RoutePricer::RoutePricer(const LegRoute& route, const RuleTables& rules, RouteKinds whole, const Tariff& tariff)
    : RoutePricer(route, rules, tariff) {
  allOperating_ = whole.allOperating;
  routeMixed_ = whole.mixed;
}

// The side of stop `index` on leg `leg`; `towardsExit`: a start, whose
// junction ahead is the leg's exit and whose neighbour is the next leg.
void RoutePricer::setUpSide(StopSide& side, int leg, int station, bool towardsExit) const {
  const Leg& own = route_.legs[static_cast<std::size_t>(leg)];
  const LegData& data = legData_[static_cast<std::size_t>(leg)];
  bool local = data.kind == RoutePricer::LegKind::Local;
  std::int16_t junctionKm = towardsExit ? data.exitKm : data.entryKm;
  side.leg = static_cast<std::int16_t>(leg);
  side.km = own.line->station(station).km10;
  side.part = gap(junctionKm, side.km);
  side.partMixed = local ? convertedGap(junctionKm, side.km) : side.part;
  side.end[0] = ownLineEnd(*own.line, station, *rules_);
  side.end[1] = side.end[0];
  side.refPart[0] = gap(junctionKm, side.end[0].refKm);
  side.refPartMixed = local ? convertedGap(junctionKm, side.end[0].refKm) : side.refPart[0];
  int neighbour = towardsExit ? leg + 1 : leg - 1;
  if (neighbour < 0 || neighbour >= route_.legCount()) return;
  const Leg& next = route_.legs[static_cast<std::size_t>(neighbour)];
  const LegData& nextData = legData_[static_cast<std::size_t>(neighbour)];
  if (!neighbourEnd(side.end[0], *next.line, side.end[1])) return;
  side.hasNeighbour = true;
  // The neighbour's junction facing the ticket: the exit of the next leg
  // for a start, the entry of the previous leg for an end.
  side.refPart[1] = gap(towardsExit ? nextData.exitKm : nextData.entryKm, side.end[1].refKm);
}

void RoutePricer::setUpStop(int index) {
  const RouteStop& stop = stops_[static_cast<std::size_t>(index)];
  StopData& data = stopData_[static_cast<std::size_t>(index)];
  int leg = stop.leg;
  const Leg& own = route_.legs[static_cast<std::size_t>(leg)];
  bool junction = stop.station == own.exit && leg + 1 < route_.legCount();
  setUpSide(data.end, leg, stop.station, false);
  if (junction) {
    setUpSide(data.start, leg + 1, route_.legs[static_cast<std::size_t>(leg) + 1].entry, true);
  } else {
    setUpSide(data.start, leg, stop.station, true);
  }
}

const StationRow& RoutePricer::station(int stop) const {
  const RouteStop& s = stops_[static_cast<std::size_t>(stop)];
  return route_.legs[static_cast<std::size_t>(s.leg)].line->station(s.station);
}

RouteKinds kindsOf(const Route& route) {
  return RouteKinds{route.mode == DistanceMode::BothOperating,
                    route.mode == DistanceMode::Line1Converted || route.mode == DistanceMode::Line2Converted};
}

TicketBasis ticketBasis(const Route& route, int line) {
  int trunk = 0, local = 0;
  for (int l = 1; l <= 2; ++l) {
    if (line != 0 && line != l) continue;
    trunk += route.line(l).kind == trunkKind() ? 1 : 0;
    local += route.line(l).kind == localKind() ? 1 : 0;
  }
  return ticketBasis(trunk, local, kindsOf(route));
}

TicketBasis RoutePricer::basisOfLegs(int p, int q) const {
  auto first = static_cast<std::size_t>(p);
  auto last = static_cast<std::size_t>(q) + 1;
  return ticketBasis(prefixTrunk_[last] - prefixTrunk_[first], prefixLocal_[last] - prefixLocal_[first],
                     RouteKinds{allOperating_, routeMixed_});
}

TicketBasis RoutePricer::basis(int from, int to) const {
  return basisOfLegs(stopData_[static_cast<std::size_t>(from)].start.leg,
                     stopData_[static_cast<std::size_t>(to)].end.leg);
}

std::int16_t RoutePricer::distanceKm10(int from, int to) const {
  const StopSide& a = stopData_[static_cast<std::size_t>(from)].start;
  const StopSide& b = stopData_[static_cast<std::size_t>(to)].end;
  if (a.leg == b.leg) return int16::distance(b.km, a.km, site::TicketDistance);
  bool mixed = basisOfLegs(a.leg, b.leg).mixed;
  return checkedSum(mixed ? 0LL + a.partMixed + middle(a.leg + 1, b.leg, true) + b.partMixed
                          : 0LL + a.part + middle(a.leg + 1, b.leg, false) + b.part,
                    site::TicketDistance);
}

long long RoutePricer::middle(int firstLeg, int endLeg, bool mixed) const {
  if (firstLeg >= endLeg) return 0;
  const std::vector<long long>& prefix = mixed ? prefixMixed_ : prefixOp_;
  return prefix[static_cast<std::size_t>(endLeg)] - prefix[static_cast<std::size_t>(firstLeg)];
}

namespace {

// The reference point an end of a ticket over junctions is measured from:
// its own leg's centre (or station), or the neighbouring leg's centre when
// its own line holds none and the end lies within 50.0 km of the junction.
struct Reference {
  const SegmentEnd* end;
  int leg;
  int part;  // from the point to its leg's junction facing the ticket, operating
};

Reference referenceOf(const RoutePricer::StopSide& side, int neighbourLeg) {
  const SegmentEnd& own = side.end[0];
  if (own.facts.zoneRow == 0 || own.zoneFound != CentreNotFound) return Reference{&own, side.leg, side.refPart[0]};
  // The reach from the junction is measured only now, as the set-up needs it.
  if (side.part > MaxKm10) [[unlikely]] throwOverflow(site::ZoneSetUp);
  if (side.part <= city_zones::OtherLineReachKm10 && side.hasNeighbour) {
    return Reference{&side.end[1], neighbourLeg, side.refPart[1]};
  }
  return Reference{&own, side.leg, side.refPart[0]};
}

}  // namespace

template <typename Out>
[[gnu::always_inline]] inline void RoutePricer::priceInto(int from, int to, Out& out) const {
  using city_zones::ZoneNaming;
  const StopSide& a = stopData_[static_cast<std::size_t>(from)].start;
  const StopSide& b = stopData_[static_cast<std::size_t>(to)].end;
  int p = a.leg;
  int q = b.leg;
  out.basis = basisOfLegs(p, q);
  out.plainMark = out.basis.plainMark;
  if (p == q) {
    out.start = &a.end[0];
    out.end = &b.end[0];
    out.distance = int16::distance(b.km, a.km, site::TicketDistance);
    out.naming = city_zones::zoneDistanceRule(*out.start, *out.end, out.distance);
    out.operating = out.distance;
  } else {
    bool mixed = out.basis.mixed;
    long long ticket = mixed ? 0LL + a.partMixed + middle(p + 1, q, true) + b.partMixed
                             : 0LL + a.part + middle(p + 1, q, false) + b.part;
    out.distance = checkedSum(ticket, site::TicketDistance);
    Reference start = referenceOf(a, p + 1);
    Reference end = referenceOf(b, q - 1);
    out.start = start.end;
    out.end = end.end;
    out.naming = ZoneNaming::None;
    if (city_zones::foundSum(*start.end, *end.end) != 0) {
      std::int16_t centre =
          start.leg < end.leg
              ? checkedSum(0LL + start.part + middle(start.leg + 1, end.leg, false) + end.part, site::ZoneSetUp)
              : int16::distance(end.end->refKm, start.end->refKm, site::ZoneSetUp);
      out.naming = city_zones::zoneNaming(centre, city_zones::kindsOf(*start.end, *end.end));
      if (out.naming != ZoneNaming::None) {
        bool ownLegs = start.leg == p && end.leg == q;
        out.distance = ownLegs && mixed
                           ? checkedSum(0LL + a.refPartMixed + middle(p + 1, q, true) + b.refPartMixed, site::ZoneSetUp)
                           : centre;
        out.operating = centre;
        if (!ownLegs && mixed) out.plainMark = TicketMark::None;
      }
    }
    if (out.naming == ZoneNaming::None) {
      out.operating = mixed ? checkedSum(0LL + a.part + middle(p + 1, q, false) + b.part, site::TicketDistance)
                            : out.distance;
    }
  }
  CompanyKm km;
  FareBasis basis{out.basis, out.distance, out.operating, out.naming != ZoneNaming::None,
                  companies_.between(from, to, km)};
  PricedFare fare = ticketFare(basis, *out.start, *out.end, fare_lookup::NamedBy{out.naming, *rules_}, *rules_,
                               *tariff_);
  out.basis = basis.basis;
  out.distance = basis.distance;
  out.beyond = !fare.priced();
  out.price = fare.outcome;
}

StandAlonePrice RoutePricer::price(int from, int to) const {
  Evaluation e;
  priceInto(from, to, e);
  if (e.beyond) return StandAlonePrice{-1, e.distance};
  return StandAlonePrice{e.price.fare, e.operating};
}

Ticket RoutePricer::ticket(int from, int to) const {
  Evaluation e;
  priceInto(from, to, e);
  if (e.beyond) throw DistanceBeyondTable(e.distance);
  Ticket ticket;
  ticket.from = ticketEndOf(from, *e.start, e.naming);
  ticket.to = ticketEndOf(to, *e.end, e.naming);
  ticket.km10 = e.distance;
  ticket.operatingKm10 = e.operating;
  ticket.fare = e.price.fare;
  ticket.rule = e.price.rule;
  ticket.localTable = e.basis.localTable;
  ticket.zoneApplied = e.naming != city_zones::ZoneNaming::None;
  ticket.mark = markFor(e.price.rule, e.plainMark);
  ticket.unit = e.basis.unit;
  CompanyKm km;
  const FareBasis basis{e.basis, e.distance, e.operating, e.naming != city_zones::ZoneNaming::None,
                        companies_.between(from, to, km)};
  ticket.provenance = fareProvenance(basis, e.price, *e.start, *e.end, fare_lookup::NamedBy{e.naming, *rules_}, *tariff_);
  return ticket;
}

std::string ticketedName(const RoutePricer& pricer, const TicketEnd& end) {
  return ticketedName(end, pricer.station(end.position).name);
}

}  // namespace mizor
