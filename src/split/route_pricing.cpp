#include "split/route_pricing.hpp"

#include <cassert>
#include <cstdlib>
#include <optional>

#include "fare/city_zones.hpp"
#include "fare/fare_km.hpp"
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

[[noreturn, gnu::cold, gnu::noinline]] void throwSumOverflow(long long total, ErrorSite site) {
  throwOverflow(total >= Unconverted ? site::Rounding : site);
}

// A checked sum of non-negative parts, each at most Unconverted.
// The site is a template argument: the sum's hot path holds no site.
template <ErrorSite Site>
std::int16_t checkedSum(long long total) {
  if (total > MaxKm10) [[unlikely]]
    throwSumOverflow(total, Site);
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

// A side of a stop as a ticket reads it, each distance measured as it is
// asked for: the split station's sides of a candidate, and what a stored side
// (StopSide) is made of. `own`: the stop's end looked up on the side's leg,
// which must outlive it; `towardsExit`: a start, whose junction ahead is
// the leg's exit.
class RoutePricer::SideAt {
 public:
  // `reach`: the distance from the junction that decides whether the end
  // seeks its centre on the neighbouring leg; `found`: where the end found
  // there is kept, which must outlive the side.
  SideAt(const RoutePricer& pricer, int leg, bool towardsExit, const SegmentEnd& own, int reach, EndRoom& found)
      : pricer_(&pricer), own_(&own), found_(&found), leg_(leg), reach_(reach), towardsExit_(towardsExit) {}

  int leg() const { return leg_; }
  std::int16_t km() const { return own_->station->km10; }
  // From the stop to its leg's junction facing the ticket, operating and in
  // the mixed unit (converted on a local line).
  int part() const { return gap(junctionKm(), km()); }
  int partMixed() const { return local() ? convertedGap(junctionKm(), km()) : part(); }
  const SegmentEnd& own() const { return *own_; }
  // The same from the own end's reference point.
  int refPart() const { return gap(junctionKm(), own_->refKm); }
  int refPartMixed() const { return local() ? convertedGap(junctionKm(), own_->refKm) : refPart(); }
  // The end with its centre on the line of the neighbouring leg `leg` (the
  // next for a start, the previous for an end) instead, measured from that
  // leg's junction facing the ticket; false when there is no such leg or the
  // centre is not among its stations.
  bool neighbour(int leg, ZoneReference& out) const {
    if (leg < 0 || leg >= pricer_->legCount_) return false;
    const LineData& line = *pricer_->route_.legs[static_cast<std::size_t>(leg)].line;
    SegmentEnd& found = found_->make();
    if (!neighbourEnd(*own_, line, found)) return false;
    const LegData& data = pricer_->legData_[static_cast<std::size_t>(leg)];
    out = ZoneReference{&found, leg, gap(leg > leg_ ? data.exitKm : data.entryKm, found.refKm)};
    return true;
  }
  // Its end on a ticket along one leg, and its reference point as the start
  // or the end of a ticket over junctions.
  const SegmentEnd& onOneLeg() const { return own(); }
  ZoneReference startReference() const;
  ZoneReference endReference() const;

 private:
  const LegData& data() const { return pricer_->legData_[static_cast<std::size_t>(leg_)]; }
  std::int16_t junctionKm() const { return towardsExit_ ? data().exitKm : data().entryKm; }
  bool local() const { return data().kind == LegKind::Local; }

  const RoutePricer* pricer_;
  const SegmentEnd* own_;
  EndRoom* found_;  // the neighbour's, once sought
  int leg_;
  int reach_;
  bool towardsExit_;
};

// A side made once (StopSide), read as SideAt is, its reach its own
// distance from the junction: a ticket standing alone.
class RoutePricer::StoredSide {
 public:
  explicit StoredSide(const StopSide& side) : side_(&side) {}

  int leg() const { return side_->leg; }
  std::int16_t km() const { return side_->km; }
  int part() const { return side_->part; }
  int partMixed() const { return side_->partMixed; }
  const SegmentEnd& own() const { return side_->end[0]; }
  int refPart() const { return side_->refPart[0]; }
  int refPartMixed() const { return side_->refPartMixed; }
  bool neighbour(int leg, ZoneReference& out) const {
    if (!side_->hasNeighbour) return false;
    out = ZoneReference{&side_->end[1], leg, side_->refPart[1]};
    return true;
  }
  const SegmentEnd& onOneLeg() const { return own(); }
  ZoneReference startReference() const;
  ZoneReference endReference() const;

 private:
  const StopSide* side_;
};

// The through ticket's end at its departure or arrival, carried over to a
// split's ticket: the half the through ticket took there, even on one leg.
class RoutePricer::CarriedSide : public RoutePricer::StoredSide {
 public:
  // `start`: the departure's (else the arrival's).
  CarriedSide(const ZoneHalves& halves, bool start)
      : StoredSide(start ? halves.fromSide_ : halves.toSide_), halves_(&halves), start_(start) {}

  const SegmentEnd& onOneLeg() const { return *half().end; }
  ZoneReference startReference() const { return half(); }
  ZoneReference endReference() const { return half(); }

 private:
  ZoneReference half() const { return start_ ? halves_->startReference() : halves_->endReference(); }

  const ZoneHalves* halves_;
  bool start_;
};

RoutePricer::RoutePricer(const LegRoute& route, const RuleTables& rules, const Tariff& tariff)
    : route_(route), rules_(&rules), tariff_(&tariff), stops_(route_.stops()), companies_(route_, tariff) {
  stopCount_ = static_cast<int>(stops_.size());
  setUpLegs();
  setUpBases();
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
  setUpBases();
}

void RoutePricer::setUpLegs() {
  int legs = route_.legCount();
  legCount_ = legs;
  const Leg& first = route_.legs.front();
  junctionPosition_ = legs == 1 ? stopCount_ - 1 : std::abs(first.exit - first.entry);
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

// The basis of every ticket on legs p..q, once the whole route's kinds are known.
void RoutePricer::setUpBases() {
  auto legs = static_cast<std::size_t>(legCount_);
  bases_.assign(legs * legs, TicketBasis{});
  for (std::size_t p = 0; p < legs; ++p) {
    for (std::size_t q = p; q < legs; ++q) {
      bases_[p * legs + q] = ticketBasis(prefixTrunk_[q + 1] - prefixTrunk_[p], prefixLocal_[q + 1] - prefixLocal_[p],
                                         RouteKinds{allOperating_, routeMixed_});
    }
  }
}

RoutePricer::RoutePricer(const LegRoute& route, const RuleTables& rules, RouteKinds whole, const Tariff& tariff)
    : RoutePricer(route, rules, tariff) {
  allOperating_ = whole.allOperating;
  routeMixed_ = whole.mixed;
  setUpBases();
}

// The end at station `station` of leg `leg`'s line, looked up on that line
// (its zone taken and its centre sought there).
[[gnu::always_inline]] inline const SegmentEnd& RoutePricer::ownEnd(int leg, int station, EndRoom& made) const {
  if (!facts_.empty()) [[likely]]
    return facts_[static_cast<std::size_t>(leg)]->ownEnd(station);
  const LineData& line = *route_.legs[static_cast<std::size_t>(leg)].line;
  SegmentEnd& end = made.make();
  end.station = &line.station(station);
  end.refKm = end.station->km10;
  end.facts = rules_->factsOf(end.station->name);
  lookUpOneLine(end, line, *rules_);
  return end;
}

// The side `at` made once; `towardsExit`: a start, whose neighbour is the
// next leg. The neighbour's centre is sought only where a ticket may take
// it: the side within 50.0 km of its junction.
void RoutePricer::setUpSide(StopSide& side, const SideAt& at, bool towardsExit) const {
  side.leg = static_cast<std::int16_t>(at.leg());
  side.km = at.km();
  side.part = at.part();
  side.partMixed = at.partMixed();
  if (&side.end[0] != &at.own()) side.end[0] = at.own();
  side.refPart[0] = at.refPart();
  side.refPartMixed = at.refPartMixed();
  const SegmentEnd& own = at.own();
  if (own.facts.zoneRow == 0 || own.zoneFound != CentreNotFound) return;
  if (side.part > city_zones::OtherLineReachKm10) return;
  ZoneReference neighbour;
  if (!at.neighbour(at.leg() + (towardsExit ? 1 : -1), neighbour)) return;
  side.end[1] = *neighbour.end;
  side.refPart[1] = neighbour.part;
  side.hasNeighbour = true;
}

RouteStop RoutePricer::stopAt(int index) const {
  if (!stops_.empty()) return stops_[static_cast<std::size_t>(index)];
  // The dialogue's route of one or two legs.
  bool second = index > junctionPosition_;
  const Leg& leg = route_.legs[second ? 1 : 0];
  int along = second ? index - junctionPosition_ : index;
  return RouteStop{static_cast<std::int16_t>(second ? 1 : 0),
                   static_cast<std::int16_t>(leg.entry + leg.direction() * along)};
}

StopData RoutePricer::sidesOf(int index) const {
  StopData data;
  const RouteStop stop = stopAt(index);
  int leg = stop.leg;
  EndRoom made;
  data.end.end[0] = ownEnd(leg, stop.station, made);
  EndRoom found;  // each side copies what its neighbour found
  setUpSide(data.end, SideAt(*this, leg, false, data.end.end[0], -1, found), false);
  if (stop.station == route_.legs[static_cast<std::size_t>(leg)].exit && leg + 1 < legCount_) {
    int entry = route_.legs[static_cast<std::size_t>(leg) + 1].entry;
    data.start.end[0] = ownEnd(leg + 1, entry, made);
    setUpSide(data.start, SideAt(*this, leg + 1, true, data.start.end[0], -1, found), true);
  } else {
    setUpSide(data.start, SideAt(*this, leg, true, data.end.end[0], -1, found), true);
  }
  return data;
}

const StationRow& RoutePricer::station(int stop) const {
  const RouteStop s = stopAt(stop);
  return route_.legs[static_cast<std::size_t>(s.leg)].line->station(s.station);
}

RouteKinds kindsOf(const Route& route) {
  DistanceMode mode = distanceMode(route);
  return RouteKinds{mode == DistanceMode::BothOperating,
                    mode == DistanceMode::Line1Converted || mode == DistanceMode::Line2Converted};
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
  return bases_[static_cast<std::size_t>(p) * static_cast<std::size_t>(legCount_) + static_cast<std::size_t>(q)];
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
  if (a.leg == b.leg) return int16::distance<site::TicketDistance>(b.km, a.km);
  bool mixed = basisOfLegs(a.leg, b.leg).mixed;
  return checkedSum<site::TicketDistance>(mixed ? 0LL + a.partMixed + middle(a.leg + 1, b.leg, true) + b.partMixed
                                                : 0LL + a.part + middle(a.leg + 1, b.leg, false) + b.part);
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
template <typename Side>
[[gnu::always_inline]] inline ZoneReference referenceOf(const Side& side, int neighbourLeg, int reach) {
  const SegmentEnd& own = side.own();
  if (own.facts.zoneRow == 0 || own.zoneFound != CentreNotFound) {
    return ZoneReference{&own, side.leg(), side.refPart()};
  }
  // The reach from the junction is measured only now, as the set-up needs it.
  if (reach > MaxKm10) [[unlikely]]
    throwOverflow(site::ZoneSetUp);
  ZoneReference neighbour;
  if (reach <= city_zones::OtherLineReachKm10 && side.neighbour(neighbourLeg, neighbour)) return neighbour;
  return ZoneReference{&own, side.leg(), side.refPart()};
}

}  // namespace

ZoneReference ZoneHalves::startReference() const { return ZoneReference{&startHalf_, startLeg_, startPart_}; }

ZoneReference ZoneHalves::endReference() const { return ZoneReference{&endHalf_, endLeg_, endPart_}; }

inline ZoneReference RoutePricer::StoredSide::startReference() const { return referenceOf(*this, leg() + 1, part()); }
inline ZoneReference RoutePricer::StoredSide::endReference() const { return referenceOf(*this, leg() - 1, part()); }
inline ZoneReference RoutePricer::SideAt::startReference() const { return referenceOf(*this, leg_ + 1, reach_); }
inline ZoneReference RoutePricer::SideAt::endReference() const { return referenceOf(*this, leg_ - 1, reach_); }

template <typename Start, typename End>
[[gnu::always_inline]] inline void RoutePricer::setUpInto(const Start& a, const End& b, PricedTicket& out) const {
  using city_zones::ZoneNaming;
  int p = a.leg();
  int q = b.leg();
  out.fare.basis = basisOfLegs(p, q);
  out.plainMark = out.fare.basis.plainMark;
  if (p == q) {
    out.start = &a.onOneLeg();
    out.end = &b.onOneLeg();
    out.fare.distance = int16::distance<site::TicketDistance>(b.km(), a.km());
    out.naming = city_zones::zoneDistanceRule(*out.start, *out.end, out.fare.distance);
    out.fare.operatingKm10 = out.fare.distance;
    return;
  }
  bool mixed = out.fare.basis.mixed;
  long long ticket = mixed ? 0LL + a.partMixed() + middle(p + 1, q, true) + b.partMixed()
                           : 0LL + a.part() + middle(p + 1, q, false) + b.part();
  out.fare.distance = checkedSum<site::TicketDistance>(ticket);
  ZoneReference start = a.startReference();
  ZoneReference end = b.endReference();
  out.start = start.end;
  out.end = end.end;
  out.naming = ZoneNaming::None;
  if (city_zones::foundSum(*start.end, *end.end) != 0) {
    std::int16_t centre =
        start.leg < end.leg
            ? checkedSum<site::ZoneSetUp>(0LL + start.part + middle(start.leg + 1, end.leg, false) + end.part)
            : int16::distance<site::ZoneSetUp>(end.end->refKm, start.end->refKm);
    out.naming = city_zones::zoneNaming(centre, city_zones::kindsOf(*start.end, *end.end));
    if (out.naming != ZoneNaming::None) {
      bool ownLegs = start.leg == p && end.leg == q;
      out.fare.distance =
          ownLegs && mixed
              ? checkedSum<site::ZoneSetUp>(0LL + a.refPartMixed() + middle(p + 1, q, true) + b.refPartMixed())
              : centre;
      out.fare.operatingKm10 = centre;
      if (!ownLegs && mixed) out.plainMark = TicketMark::None;
    }
  }
  if (out.naming == ZoneNaming::None) {
    out.fare.operatingKm10 = mixed
                                 ? checkedSum<site::TicketDistance>(0LL + a.part() + middle(p + 1, q, false) + b.part())
                                 : out.fare.distance;
  }
}

[[gnu::always_inline]] inline void RoutePricer::lookUpInto(int from, int to, PricedTicket& out) const {
  CompanyKm km;
  out.fare.zoneNamed = out.naming != city_zones::ZoneNaming::None;
  out.fare.companies = companies_.between(from, to, km);
  PricedFare fare =
      ticketFare(out.fare, *out.start, *out.end, fare_lookup::NamedBy{out.naming, *rules_}, *rules_, *tariff_);
  out.fare.companies = nullptr;  // `km` ends here
  out.beyond = !fare.priced();
  out.price = fare.outcome;
}

template <typename Start, typename End>
[[gnu::always_inline]] inline void RoutePricer::price(int from, int to, const Start& a, const End& b,
                                                      PricedTicket& out) const {
  setUpInto(a, b, out);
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
  setUpInto(StoredSide(halves.fromSide_), StoredSide(halves.toSide_), out);
  return out;
}

void RoutePricer::carryOver(ZoneHalves& halves, const PricedTicket& through) {
  halves.carried_ = true;
  std::size_t start = through.start == &halves.fromSide_.end[1] ? 1 : 0;
  std::size_t end = through.end == &halves.toSide_.end[1] ? 1 : 0;
  halves.startHalf_ = halves.fromSide_.end[start];
  halves.startLeg_ = halves.fromSide_.leg + static_cast<int>(start);
  halves.startPart_ = halves.fromSide_.refPart[start];
  halves.endHalf_ = halves.toSide_.end[end];
  halves.endLeg_ = halves.toSide_.leg - static_cast<int>(end);
  halves.endPart_ = halves.toSide_.refPart[end];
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
    price(from, to, StoredSide(stopData_[static_cast<std::size_t>(from)].start),
          StoredSide(stopData_[static_cast<std::size_t>(to)].end), e);
  } else {
    StopData made;
    price(from, to, StoredSide(startSide(from, made)), StoredSide(endSide(to, made)), e);
  }
  if (e.beyond) return StandAlonePrice::refused(e.fare.distance);
  return StandAlonePrice::sold(e.price.fare, static_cast<std::int16_t>(e.fare.operatingKm10));
}

Ticket RoutePricer::ticketOf(int from, int to, const PricedTicket& e) {
  Ticket ticket;
  ticket.from = ticketEndOf(from, *e.start, e.naming);
  ticket.to = ticketEndOf(to, *e.end, e.naming);
  ticket.km10 = e.fare.distance;
  ticket.operatingKm10 = static_cast<std::int16_t>(e.fare.operatingKm10);
  ticket.fare = e.price.fare;
  ticket.rule = e.price.rule;
  ticket.localTable = e.fare.basis.localTable;
  ticket.zoneApplied = e.naming != city_zones::ZoneNaming::None;
  ticket.mark = markFor(e.price.rule, e.plainMark);
  ticket.unit = e.fare.basis.unit;
  return ticket;
}

Ticket RoutePricer::ticket(int from, int to) const {
  PricedTicket e;
  StopData made;
  price(from, to, StoredSide(startSide(from, made)), StoredSide(endSide(to, made)), e);
  assert(!e.beyond);
  Ticket ticket = ticketOf(from, to, e);
  CompanyKm km;
  FareBasis basis = e.fare;
  basis.companies = companies_.between(from, to, km);
  ticket.provenance =
      fareProvenance(basis, e.price, *e.start, *e.end, fare_lookup::NamedBy{e.naming, *rules_}, *tariff_);
  return ticket;
}

// The two tickets of the split at stop `split`, the split station's sides
// made as they read them, the first priced fully before the second: false,
// with `refusedKm10` the distance it refused, when one lies beyond the fare
// tables (the second is then not priced when the first is). `take` reads
// both while the sides they point into live.
template <typename Take>
[[gnu::always_inline]] inline bool RoutePricer::priceSplit(int split, const ZoneHalves& halves, Take take,
                                                           std::int16_t& refusedKm10) const {
  const RouteStop stop = stopAt(split);
  const int leg = stop.leg;
  EndRoom made, madeLater;  // the ends when looked up by name
  const SegmentEnd& own = ownEnd(leg, stop.station, made);
  PricedTicket first, second;
  EndRoom endFound, startFound;  // the split's ends found on a neighbouring leg
  SideAt end(*this, leg, false, own, halves.toSide_.part, endFound);
  price(halves.from_, split, CarriedSide(halves, true), end, first);
  if (first.beyond) [[unlikely]] {
    refusedKm10 = first.fare.distance;
    return false;
  }
  // At a junction the second ticket starts on the later leg.
  const SegmentEnd* later = nullptr;
  if (stop.station == route_.legs[static_cast<std::size_t>(leg)].exit && leg + 1 < legCount_) [[unlikely]] {
    later = &ownEnd(leg + 1, route_.legs[static_cast<std::size_t>(leg) + 1].entry, madeLater);
  }
  SideAt start(*this, later ? leg + 1 : leg, true, later ? *later : own, halves.fromSide_.part, startFound);
  price(split, halves.to_, start, CarriedSide(halves, false), second);
  if (second.beyond) [[unlikely]] {
    refusedKm10 = second.fare.distance;
    return false;
  }
  take(first, second);
  return true;
}

void RoutePricer::splitTotalsInto(int first, int last, const ZoneHalves& halves, std::vector<SplitTotal>& out) const {
  for (int split = first; split < last; ++split) {
    SplitTotal priced;
    priced.refused = !priceSplit(
        split, halves,
        [&priced](const PricedTicket& a, const PricedTicket& b) {
          priced.total = int16::add(a.price.fare, b.price.fare, site::SplitTotal);
        },
        priced.refusedKm10);
    out.push_back(priced);
    if (priced.refused) [[unlikely]]
      return;
  }
}

void RoutePricer::splitTickets(int split, const ZoneHalves& halves, Ticket& first, Ticket& second) const {
  std::int16_t refusedKm10 = 0;
  [[maybe_unused]] const bool priced = priceSplit(
      split, halves,
      [&](const PricedTicket& a, const PricedTicket& b) {
        first = ticketOf(halves.from_, split, a);
        second = ticketOf(split, halves.to_, b);
      },
      refusedKm10);
  assert(priced);
}

std::string ticketedName(const TicketEnd& end, const std::string& station) {
  switch (end.as) {
    case TicketedAs::CityZone:
      return cityZoneName(*end.centre);
    case TicketedAs::InnerYamanote:
      return innerYamanoteName();
    case TicketedAs::Station:
      break;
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
