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

RoutePricer::RoutePricer(const LegRoute& route, const RuleTables& rules, const Tariff& tariff)
    : route_(route), rules_(&rules), tariff_(&tariff), stops_(route_.stops()), companies_(route_, tariff) {
  stopCount_ = static_cast<int>(stops_.size());
  setUpLegs();
  stopData_.reserve(stops_.size());
  for (int i = 0; i < stopCount_; ++i) stopData_.push_back(sidesOf(i));
}

RoutePricer::RoutePricer(const Route& route, const RuleTables& rules, const Tariff& tariff, const RouteFacts* facts)
    : route_(route), rules_(&rules), tariff_(&tariff), stopCount_(route_.stopCount()), companies_(route_, tariff) {
  if (facts) {
    for (int l = 1; l <= route_.legCount(); ++l) facts_.push_back(&facts->line(l));
  }
  setUpLegs();
  RouteKinds whole = kindsOf(route);
  allOperating_ = whole.allOperating;
  routeMixed_ = whole.mixed;
}

void RoutePricer::setUpLegs() {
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
}

RoutePricer::RoutePricer(const LegRoute& route, const RuleTables& rules, RouteKinds whole, const Tariff& tariff)
    : RoutePricer(route, rules, tariff) {
  allOperating_ = whole.allOperating;
  routeMixed_ = whole.mixed;
}

// The end at station `station` of leg `leg`'s line, looked up on that line
// (its zone taken and its centre sought there).
[[gnu::always_inline]] inline SegmentEnd RoutePricer::ownEnd(int leg, int station) const {
  const LineData& line = *route_.legs[static_cast<std::size_t>(leg)].line;
  SegmentEnd end;
  end.station = &line.station(station);
  end.refKm = end.station->km10;
  if (facts_.empty()) {
    end.facts = rules_->factsOf(end.station->name);
    lookUpOneLine(end, line, *rules_);
    return end;
  }
  const LineFacts& facts = *facts_[static_cast<std::size_t>(leg)];
  end.facts = facts.facts()[station - 1];
  if (city_zones::takeZone(end, *rules_)) {
    city_zones::takeCentre(end, line, facts.centreStations()[end.centre->id - 1], CentreOnOwnLine);
  }
  return end;
}

// The side of a stop on leg `leg` (its end there `own`); `towardsExit`: a
// start, whose junction ahead is the leg's exit and whose neighbour is the
// next leg. The neighbour's centre is sought only where a ticket may take
// it: `reach` (the zone halves' reach over the junction, -1: the side's own)
// within 50.0 km.
[[gnu::always_inline]] inline void RoutePricer::setUpSide(StopSide& side, int leg, int station, bool towardsExit,
                                                          const SegmentEnd& own, int reach) const {
  const Leg& here = route_.legs[static_cast<std::size_t>(leg)];
  const LegData& data = legData_[static_cast<std::size_t>(leg)];
  bool local = data.kind == RoutePricer::LegKind::Local;
  std::int16_t junctionKm = towardsExit ? data.exitKm : data.entryKm;
  side.leg = static_cast<std::int16_t>(leg);
  side.km = here.line->station(station).km10;
  side.part = gap(junctionKm, side.km);
  side.partMixed = local ? convertedGap(junctionKm, side.km) : side.part;
  if (&side.end[0] != &own) side.end[0] = own;
  side.refPart[0] = gap(junctionKm, own.refKm);
  side.refPartMixed = local ? convertedGap(junctionKm, own.refKm) : side.refPart[0];
  int neighbour = towardsExit ? leg + 1 : leg - 1;
  if (neighbour < 0 || neighbour >= route_.legCount()) return;
  if (own.facts.zoneRow == 0 || own.zoneFound != CentreNotFound) return;
  if ((reach < 0 ? side.part : reach) > city_zones::OtherLineReachKm10) return;
  const Leg& next = route_.legs[static_cast<std::size_t>(neighbour)];
  const LegData& nextData = legData_[static_cast<std::size_t>(neighbour)];
  if (!neighbourEnd(own, *next.line, side.end[1])) return;
  side.hasNeighbour = true;
  // The neighbour's junction facing the ticket: the exit of the next leg
  // for a start, the entry of the previous leg for an end.
  side.refPart[1] = gap(towardsExit ? nextData.exitKm : nextData.entryKm, side.end[1].refKm);
}

RouteStop RoutePricer::stopAt(int index) const {
  if (!stops_.empty()) return stops_[static_cast<std::size_t>(index)];
  // The dialogue's route of one or two legs.
  const Leg& first = route_.legs[0];
  int past = std::abs(first.exit - first.entry);
  if (index <= past || route_.legCount() == 1) {
    return RouteStop{0, static_cast<std::int16_t>(first.entry + first.direction() * index)};
  }
  const Leg& second = route_.legs[1];
  return RouteStop{1, static_cast<std::int16_t>(second.entry + second.direction() * (index - past))};
}

StopData RoutePricer::sidesOf(int index) const {
  StopData data;
  sidesInto(index, data, -1, -1);
  return data;
}

[[gnu::always_inline]] inline void RoutePricer::sidesInto(int index, StopData& data, int startReach,
                                                          int endReach) const {
  const RouteStop stop = stopAt(index);
  int leg = stop.leg;
  const Leg& own = route_.legs[static_cast<std::size_t>(leg)];
  bool junction = stop.station == own.exit && leg + 1 < route_.legCount();
  data.end.end[0] = ownEnd(leg, stop.station);
  setUpSide(data.end, leg, stop.station, false, data.end.end[0], endReach);
  if (junction) {
    int entry = route_.legs[static_cast<std::size_t>(leg) + 1].entry;
    data.start.end[0] = ownEnd(leg + 1, entry);
    setUpSide(data.start, leg + 1, entry, true, data.start.end[0], startReach);
  } else {
    setUpSide(data.start, leg, stop.station, true, data.end.end[0], startReach);
  }
}

const StationRow& RoutePricer::station(int stop) const {
  const RouteStop s = stopAt(stop);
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
  if (stopData_.empty()) return basisOfLegs(route_.startingAt(from).leg, stopAt(to).leg);
  return basisOfLegs(stopData_[static_cast<std::size_t>(from)].start.leg,
                     stopData_[static_cast<std::size_t>(to)].end.leg);
}

std::int16_t RoutePricer::distanceKm10(int from, int to) const {
  if (stopData_.empty()) return distanceKm10(sidesOf(from).start, sidesOf(to).end);
  return distanceKm10(stopData_[static_cast<std::size_t>(from)].start, stopData_[static_cast<std::size_t>(to)].end);
}

std::int16_t RoutePricer::distanceKm10(const StopSide& a, const StopSide& b) const {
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
// its own line holds none and `reach` (the distance from the junction ending
// its leg that the zone halves measure) is 50.0 km or less.
ZoneReference referenceOf(const StopSide& side, int neighbourLeg, int reach) {
  const SegmentEnd& own = side.end[0];
  if (own.facts.zoneRow == 0 || own.zoneFound != CentreNotFound) return ZoneReference{&own, side.leg, side.refPart[0]};
  // The reach from the junction is measured only now, as the set-up needs it.
  if (reach > MaxKm10) [[unlikely]] throwOverflow(site::ZoneSetUp);
  if (reach <= city_zones::OtherLineReachKm10 && side.hasNeighbour) {
    return ZoneReference{&side.end[1], neighbourLeg, side.refPart[1]};
  }
  return ZoneReference{&own, side.leg, side.refPart[0]};
}

}  // namespace

namespace {

// The zone halves of every stand-alone ticket, made once.
const ZoneHalves StandAlone;

}  // namespace

ZoneReference ZoneHalves::startReference() const {
  int variant = startNeighbour_ ? 1 : 0;
  return ZoneReference{&fromSide_.end[variant], fromSide_.leg + variant, fromSide_.refPart[variant]};
}

ZoneReference ZoneHalves::endReference() const {
  int variant = endNeighbour_ ? 1 : 0;
  return ZoneReference{&toSide_.end[variant], toSide_.leg - variant, toSide_.refPart[variant]};
}

[[gnu::always_inline]] inline ZoneReference RoutePricer::startReference(int from, const StopSide& a,
                                                                      const ZoneHalves& halves) {
  if (!halves.carried_) return referenceOf(a, a.leg + 1, a.part);
  if (from == halves.from_) return halves.startReference();
  return referenceOf(a, a.leg + 1, halves.fromSide_.part);
}

[[gnu::always_inline]] inline ZoneReference RoutePricer::endReference(int to, const StopSide& b,
                                                                    const ZoneHalves& halves) {
  if (!halves.carried_) return referenceOf(b, b.leg - 1, b.part);
  if (to == halves.to_) return halves.endReference();
  return referenceOf(b, b.leg - 1, halves.toSide_.part);
}

[[gnu::always_inline]] inline void RoutePricer::setUpInto(int from, int to, const StopSide& a, const StopSide& b,
                                                          const ZoneHalves& halves, PricedTicket& out) const {
  using city_zones::ZoneNaming;
  int p = a.leg;
  int q = b.leg;
  out.basis = basisOfLegs(p, q);
  out.plainMark = out.basis.plainMark;
  if (p == q) {
    // On one leg the zone halves carried over are taken as they are.
    bool carriedStart = halves.carried_ && from == halves.from_;
    bool carriedEnd = halves.carried_ && to == halves.to_;
    out.start = carriedStart ? halves.startReference().end : &a.end[0];
    out.end = carriedEnd ? halves.endReference().end : &b.end[0];
    out.distance = int16::distance(b.km, a.km, site::TicketDistance);
    out.naming = city_zones::zoneDistanceRule(*out.start, *out.end, out.distance);
    out.operating = out.distance;
    return;
  }
  bool mixed = out.basis.mixed;
  long long ticket = mixed ? 0LL + a.partMixed + middle(p + 1, q, true) + b.partMixed
                           : 0LL + a.part + middle(p + 1, q, false) + b.part;
  out.distance = checkedSum(ticket, site::TicketDistance);
  ZoneReference start = startReference(from, a, halves);
  ZoneReference end = endReference(to, b, halves);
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

[[gnu::always_inline]] inline void RoutePricer::lookUpInto(int from, int to, PricedTicket& out) const {
  CompanyKm km;
  FareBasis basis{out.basis, out.distance, out.operating, out.naming != city_zones::ZoneNaming::None,
                  companies_.between(from, to, km)};
  PricedFare fare =
      ticketFare(basis, *out.start, *out.end, fare_lookup::NamedBy{out.naming, *rules_}, *rules_, *tariff_);
  out.basis = basis.basis;
  out.distance = basis.distance;
  out.beyond = !fare.priced();
  out.price = fare.outcome;
}

[[gnu::always_inline]] inline void RoutePricer::price(int from, int to, const StopSide& a, const StopSide& b,
                                                      const ZoneHalves& halves, PricedTicket& out) const {
  setUpInto(from, to, a, b, halves, out);
  lookUpInto(from, to, out);
}

ZoneHalves RoutePricer::halvesOf(int from, int to) const {
  ZoneHalves halves;
  halves.from_ = from;
  halves.to_ = to;
  StopData made;
  halves.fromSide_ = startSide(from, made);
  halves.toSide_ = endSide(to, made);
  return halves;
}

void RoutePricer::lookUp(int from, int to, PricedTicket& out) const { lookUpInto(from, to, out); }

PricedTicket RoutePricer::setUp(const ZoneHalves& halves) const {
  PricedTicket out;
  setUpInto(halves.from_, halves.to_, halves.fromSide_, halves.toSide_, StandAlone, out);
  return out;
}

void RoutePricer::carryOver(ZoneHalves& halves, const PricedTicket& through) {
  halves.carried_ = true;
  halves.startNeighbour_ = through.start == &halves.fromSide_.end[1];
  halves.endNeighbour_ = through.end == &halves.toSide_.end[1];
}

const StopSide& RoutePricer::startSide(int index, StopData& made) const {
  if (!stopData_.empty()) return stopData_[static_cast<std::size_t>(index)].start;
  made.start = sidesOf(index).start;
  return made.start;
}

const StopSide& RoutePricer::endSide(int index, StopData& made) const {
  if (!stopData_.empty()) return stopData_[static_cast<std::size_t>(index)].end;
  made.end = sidesOf(index).end;
  return made.end;
}

StandAlonePrice RoutePricer::price(int from, int to) const {
  PricedTicket e;
  if (!stopData_.empty()) [[likely]] {
    price(from, to, stopData_[static_cast<std::size_t>(from)].start, stopData_[static_cast<std::size_t>(to)].end,
          StandAlone, e);
  } else {
    StopData made;
    price(from, to, startSide(from, made), endSide(to, made), StandAlone, e);
  }
  if (e.beyond) return StandAlonePrice{-1, e.distance};
  return StandAlonePrice{e.price.fare, e.operating};
}

Ticket RoutePricer::ticketOf(int from, int to, const PricedTicket& e) {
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
  return ticket;
}

Ticket RoutePricer::ticket(int from, int to) const {
  PricedTicket e;
  StopData made;
  price(from, to, startSide(from, made), endSide(to, made), StandAlone, e);
  if (e.beyond) throw DistanceBeyondTable(e.distance);
  return ticketOf(from, to, e);
}

// The sides of the split station are made once for both tickets, into
// `made` (which the tickets point into) unless the pricer holds them.
[[gnu::always_inline]] inline void RoutePricer::priceSplit(int split, const ZoneHalves& halves, PricedTicket& first,
                                                          PricedTicket& second, StopData& made) const {
  if (stopData_.empty()) sidesInto(split, made, halves.fromSide_.part, halves.toSide_.part);
  const StopData& at = stopData_.empty() ? made : stopData_[static_cast<std::size_t>(split)];
  price(halves.from_, split, halves.fromSide_, at.end, halves, first);
  if (first.beyond) [[unlikely]] throw DistanceBeyondTable(first.distance);
  price(split, halves.to_, at.start, halves.toSide_, halves, second);
  if (second.beyond) [[unlikely]] throw DistanceBeyondTable(second.distance);
}

RoutePricer::SplitFares RoutePricer::splitFares(int split, const ZoneHalves& halves) const {
  PricedTicket first, second;
  StopData made;
  priceSplit(split, halves, first, second, made);
  return SplitFares{first.price.fare, second.price.fare};
}

void RoutePricer::splitTickets(int split, const ZoneHalves& halves, Ticket& first, Ticket& second) const {
  PricedTicket a, b;
  StopData made;
  priceSplit(split, halves, a, b, made);
  first = ticketOf(halves.from_, split, a);
  second = ticketOf(split, halves.to_, b);
}

std::string ticketedName(const TicketEnd& end, const std::string& station) {
  switch (end.as) {
    case TicketedAs::CityZone: return cityZoneName(*end.centre);
    case TicketedAs::InnerYamanote: return innerYamanoteName();
    case TicketedAs::Station: break;
  }
  return station;
}

std::string ticketedName(const Route& route, const TicketEnd& end) {
  RouteStop stop = route.stopAt(end.position);
  return ticketedName(end, route.line(stop.leg + 1).station(stop.station).name);
}

std::string ticketedName(const RoutePricer& pricer, const TicketEnd& end) {
  return ticketedName(end, pricer.station(end.position).name);
}

}  // namespace mizor
