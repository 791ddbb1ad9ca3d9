/*
 * Prices a route's tickets in two ways that end in the same fare look-up. A stand-alone ticket
 * goes through setUpStandAlone, which fills a PricedSegment with distance, zone naming and basis,
 * and then lookUpStandAlone, which reads that record and writes the fare back into it. SplitPricer
 * instead keeps the journey's two ends from the through ticket, looks up the split station, and
 * carries the result of each half in a small Half that becomes a Ticket on request. In both ways
 * the plain distance comes first, the zone rule next and the fare last, because each step reads
 * what the one before it wrote.
 */
#include "split/pricing.hpp"
#include "split/route_pricing.hpp"

#include "text/error_sites.hpp"
#include "fare/city_zones.hpp"
#include "fare/fare_lookup.hpp"
#include "fare/fare_tables.hpp"
#include "fare/ticket_fare.hpp"
#include "text/int16.hpp"

#include <cstdlib>

namespace mizor {

namespace {

// RouteStop counts legs from 0 while Route::line counts lines from 1, hence the step of one here.
const LineData& lineOf(const Route& route, RouteStop stop) { return route.line(stop.leg + 1); }
const StationRow& rowOf(const Route& route, RouteStop stop) { return lineOf(route, stop).station(stop.station); }

// An end at `stop` as a zone set-up takes it: the station and its facts.
void setPlainEnd(SegmentEnd& end, const Route& route, const RuleTables& rules, RouteStop stop) {
  // The end borrows the row from the route's line data, so it must not outlive the route.
  end.station = &rowOf(route, stop);
  end.facts = rules.factsOf(end.station->name);
  // The reference point starts at the station itself; an operating distance under a zone rule is
  // measured from refKm, not from the row.
  end.refKm = end.station->km10;
}

// A carried-over half of the through ticket, under its station's own name.
void setCarriedEnd(SegmentEnd& end, const SegmentEnd& half, const Route& route, const RuleTables& rules,
                   RouteStop stop) {
  // The whole half is copied first, since the lines below overwrite part of it. What they leave
  // alone (the centre, where it was found, refKm) is the zone result the candidates rely on.
  end = half;
  end.station = &rowOf(route, stop);
  end.facts = rules.factsOf(end.station->name);
  end.renamed = false;
}

// The naming a zone set-up wrote on `segment`.
city_zones::ZoneNaming namingOf(const SegmentFare& segment) {
  using city_zones::ZoneNaming;
  // zoneApplied is tested first, so innerYamanote counts for nothing while no zone rule applied.
  if (!segment.zoneApplied) return ZoneNaming::None;
  return segment.innerYamanote ? ZoneNaming::InnerYamanote : ZoneNaming::CityZone;
}

// The end at `position` as a ticket shows it, its zone's centre found as `found` says.
[[gnu::always_inline]] inline TicketEnd ticketEnd(int position, const SegmentEnd& end, std::int16_t found,
                                                  city_zones::ZoneNaming naming) {
  TicketEnd result;
  result.position = static_cast<std::int16_t>(position);
  // The naming belongs to the ticket but is shown end by end: under CityZone, an end whose centre
  // was not found keeps its own station while the other end shows its zone. This return also
  // guards the use of end.centre below.
  if (naming == city_zones::ZoneNaming::None || found == CentreNotFound) return result;
  result.as = naming == city_zones::ZoneNaming::InnerYamanote ? TicketedAs::InnerYamanote : TicketedAs::CityZone;
  // Points at the name held by the centre's own record, not at a copy in `end`, so the ticket can
  // outlast the local end it was made from.
  result.centre = &end.centre->name;
  return result;
}

// Takes the end's own zoneFound. A split station must use the overload above, because its look-up
// on the other line is recorded in the Half and not in the end.
[[gnu::always_inline]] inline TicketEnd ticketEnd(int position, const SegmentEnd& end, city_zones::ZoneNaming naming) {
  return ticketEnd(position, end, end.zoneFound, naming);
}

// A ticket wholly on one line: its operating distance.
[[gnu::always_inline]] inline void setUpOnLine(SegmentFare& segment, const Route& route, RouteStop from, RouteStop to) {
  segment.distance = int16::distance(rowOf(route, to).km10, rowOf(route, from).km10, site::TicketDistance);
}

// A ticket from line 1 over the junction to line 2, in the route's unit.
[[gnu::always_inline]] inline std::int16_t overJunctionKm10(const Route& route, std::int16_t fromKm10, std::int16_t toKm10) {
  return int16::add(int16::distance(route.junctionKm1, fromKm10, site::TicketDistance),
                    int16::distance(toKm10, route.junctionKm2, site::TicketDistance), site::TicketDistance);
}

// The ticket as its zone set-up left it: ends, distance, zone.
[[gnu::always_inline]] inline Ticket setUpTicket(const SegmentFare& segment, int from, int to) {
  // Leaves the operating distance, fare, rule and mark unset; setUpStandAlone fills the first and
  // lookUp the others.
  Ticket ticket;
  ticket.from = ticketEnd(from, segment.start, namingOf(segment));
  ticket.to = ticketEnd(to, segment.end, namingOf(segment));
  ticket.km10 = segment.distance;
  ticket.zoneApplied = segment.zoneApplied;
  return ticket;
}

// The fare look-up on the ticket's basis, and what it tells of the ticket.
void lookUp(Ticket& ticket, SegmentFare& segment, const TicketBasis& basis, TicketMark mark, const CompanyKm* companies,
            const RuleTables& rules, const Tariff& tariff) {
  // The question is a copy that the look-up may change: distance, table and unit are read back
  // from it below, so ticket and segment report what was priced rather than what was asked.
  // ticket.operatingKm10 must be set before this point.
  FareBasis question{basis, segment.distance, ticket.operatingKm10, segment.zoneApplied, companies};
  PricedFare priced =
      ticketFare(question, segment.start, segment.end, fare_lookup::WrittenNames{segment, rules}, rules, tariff);
  // Thrown before the results below are stored, with the distance as the look-up left it.
  if (!priced.priced()) throw DistanceBeyondTable(question.distance);
  segment.distance = question.distance;
  segment.fare = priced.outcome.fare;
  segment.rule = priced.outcome.rule;
  ticket.km10 = question.distance;
  ticket.fare = priced.outcome.fare;
  ticket.rule = priced.outcome.rule;
  ticket.localTable = question.basis.localTable;
  ticket.unit = question.basis.unit;
  ticket.mark = markFor(priced.outcome.rule, mark);
}

// The mark a ticket over the junction keeps after its zone set-up: its
// basis's (" 計" on a mixed route), lost when a zone rule applied with a
// centre found on the other line.
TicketMark overJunctionMark(city_zones::ZoneNaming naming, const SegmentEnd& start, const SegmentEnd& end,
                            const TicketBasis& basis) {
  bool otherLine = naming != city_zones::ZoneNaming::None && city_zones::foundSum(start, end) < 0;
  // A basis that is not mixed gives None whatever its plainMark holds.
  return basis.mixed && !otherLine ? basis.plainMark : TicketMark::None;
}

// The ends of the ticket from position `from` to position `to`: its start
// on the later leg of a junction, its end on the earlier. On one leg the
// ticket lies wholly on that leg's line; else it passes the junction.
struct TicketStops {
  RouteStop from;
  RouteStop to;
  // With the junction at position 4, tickets 2 to 4 and 4 to 7 each lie on one line, while 3 to 5
  // starts on leg 0, ends on leg 1 and passes over it.
  bool onOneLine() const { return from.leg == to.leg; }
};

TicketStops ticketStops(const Route& route, int from, int to) { return {route.startingAt(from), route.stopAt(to)}; }

// The operating distance of a ticket over the junction: from its stations,
// or from the reference points a zone rule measured from (the priced
// distance itself when both lay on one line).
[[gnu::always_inline]] inline std::int16_t overJunctionOperatingKm10(const Route& route, const SegmentFare& segment,
                                                                     TicketStops stops) {
  // segment.distance is still the zone set-up's figure here, since setUpStandAlone calls this
  // before the fare look-up can replace it.
  if (segment.zoneApplied && segment.start.zoneFound + segment.end.zoneFound < 0) return segment.distance;
  std::int16_t start = segment.zoneApplied ? segment.start.refKm : rowOf(route, stops.from).km10;
  std::int16_t end = segment.zoneApplied ? segment.end.refKm : rowOf(route, stops.to).km10;
  // Uses the junction's stored km on both lines, not junctionKm1 and junctionKm2, which are in the
  // route's unit and may be converted.
  return int16::add(int16::distance(route.line(1).station(route.junction(1)).km10, start, site::TicketDistance),
                    int16::distance(end, route.line(2).station(route.junction(2)).km10, site::TicketDistance),
                    site::TicketDistance);
}

std::int16_t ticketKm10(const Route& route, TicketStops stops) {
  if (stops.onOneLine()) {
    SegmentFare segment;
    setUpOnLine(segment, route, stops.from, stops.to);
    return segment.distance;
  }
  // routeKm10 brings both stations into the unit of the junction's figures; raw station km would
  // mix units on a converted line.
  return overJunctionKm10(route, routeKm10(route, 1, stops.from.station), routeKm10(route, 2, stops.to.station));
}

}  // namespace

std::int16_t ticketKm10(const Route& route, int from, int to) { return ticketKm10(route, ticketStops(route, from, to)); }

namespace {

// The end at `stop` looked up on its own line: the part of its zone set-up
// that depends on nothing else.
SegmentEnd lookedUpEnd(const Route& route, const RuleTables& rules, RouteStop stop) {
  SegmentEnd end;
  setPlainEnd(end, route, rules, stop);
  // Needs the station, facts and refKm that setPlainEnd has just written.
  lookUpOneLine(end, lineOf(route, stop), rules);
  return end;
}

// The distance and the zone set-up of a stand-alone ticket: every field of
// `segment` that the fare look-up reads is written, whatever it held.
// Returns its mark unless a special rule prices it.
void setUpSegment(PricedSegment& priced, const Route& route, const RuleTables& rules, TicketStops stops) {
  SegmentFare& segment = priced.segment;
  // Cleared before the zone rules run, because namingOf reads both flags and a reused segment
  // could still hold an earlier ticket's naming.
  segment.zoneApplied = false;
  segment.innerYamanote = false;
  segment.distance = ticketKm10(route, stops);
  segment.start = lookedUpEnd(route, rules, stops.from);
  segment.end = lookedUpEnd(route, rules, stops.to);
  if (stops.onOneLine()) {
    // Takes nothing but the segment, so the distance and both looked-up ends have to be in place
    // already.
    applyZoneDistance(segment);
    priced.basis = ticketBasis(route, stops.from.leg + 1);
    priced.plainMark = priced.basis.plainMark;
    return;
  }
  // A second look-up, on the line across the junction, for ends already looked up on their own
  // line. Both ends need it before the two-line zone rule can weigh them together.
  lookUpOtherLine(segment.start, route.line(1), route.line(2), stops.from.station, route.junction(1));
  lookUpOtherLine(segment.end, route.line(2), route.line(1), stops.to.station, route.junction(2));
  applyTwoLinesZoneDistance(segment, route);
  priced.basis = ticketBasis(route, 0);
  // Must follow the zone rule, whose flags and found centres decide whether the mark survives.
  priced.plainMark = overJunctionMark(namingOf(segment), segment.start, segment.end, priced.basis);
}

}  // namespace

PricedSegment setUpStandAlone(const Route& route, const RuleTables& rules, int from, int to) {
  PricedSegment priced;
  TicketStops stops = ticketStops(route, from, to);
  setUpSegment(priced, route, rules, stops);
  priced.ticket = setUpTicket(priced.segment, from, to);
  // Set last, as it depends on the zone result, and before any fare look-up, which takes it as
  // input.
  priced.ticket.operatingKm10 =
      stops.onOneLine() ? priced.segment.distance : overJunctionOperatingKm10(route, priced.segment, stops);
  return priced;
}

// Expects a record fresh from setUpStandAlone. It overwrites segment.distance with the priced
// distance, so a second call would start from that figure.
void lookUpStandAlone(PricedSegment& priced, const RuleTables& rules, const Tariff& tariff, const CompanyKm* companies) {
  lookUp(priced.ticket, priced.segment, priced.basis, priced.plainMark, companies, rules, tariff);
}

PricedSegment priceStandAlone(const Route& route, const RuleTables& rules, int from, int to, const Tariff& tariff) {
  PricedSegment priced = setUpStandAlone(route, rules, from, to);
  CompanyKm km;
  // `km` is room for `between` to write in, and is declared outside the call so that a pointer to
  // it stays valid throughout the look-up.
  lookUpStandAlone(priced, rules, tariff, CompanyKmAlong(route, tariff).between(from, to, km));
  return priced;
}

namespace {

// The stored km10 of station `number` of `line`; 0 where the line does not
// hold it (a journey on one line never asks of the other line or the junction).
int storedKm10(const LineData& line, int number) {
  // Stations are numbered from 1, so on a line of 40 stations both 0 and 41 give 0 instead of
  // reaching station().
  return number >= 1 && number <= line.stationCount() ? line.station(number).km10 : 0;
}

}  // namespace

SplitPricer::JourneyEnd SplitPricer::journeyEnd(const PricingContext& context, const SegmentFare& through, int side) {
  const Route& route = context.route;
  const int line = side + 1;
  const int junction = route.junction(line);
  const int position = side == 0 ? 0 : route.stopCount() - 1;
  // The departure is taken on the earlier leg and the arrival on the later, matching the way a
  // ticket's two ends are placed.
  const RouteStop stop = side == 0 ? route.stopAt(0) : route.startingAt(position);
  const int index = side == 0 ? context.query.departureIndex : context.query.arrivalIndex;
  const std::int16_t queryKm10 = side == 0 ? context.query.departureKm10 : context.query.arrivalKm10;
  const std::int16_t refKm = side == 0 ? through.start.refKm : through.end.refKm;
  // The values follow the member order of JourneyEnd; the three distances share a type, so
  // swapping them would still compile. An overflow in one of them surfaces in the half that asks
  // for it with at(), not while the pricer is being built.
  JourneyEnd end{position,
                 stop,
                 rowOf(route, stop).km10,
                 int16::MeasuredDistance(route.junctionKm(line), queryKm10),
                 int16::MeasuredDistance(storedKm10(route.line(line), junction), storedKm10(route.line(line), index)),
                 int16::MeasuredDistance(storedKm10(route.line(line), junction), refKm),
                 ticketBasis(route, stop.leg + 1),
                 {}};
  setCarriedEnd(end.end, side == 0 ? through.start : through.end, route, context.rules, stop);
  return end;
}

// Members are initialised in the order the header declares them, and later ones read earlier ones:
// lines_ and junctionStoredKm_ read route_, and needsOperating_ reads overJunction_ and tariff_.
// Reordering the declarations would read members not yet set. The junction's position is its
// distance in stations from where leg 0 begins: entry 12 and junction 8 give 4.
SplitPricer::SplitPricer(const PricingContext& context, const SegmentFare& through, const CompanyKmAlong& companies)
    : route_(context.route), lines_{&route_.line(1), &route_.line(2)},
      junctionStoredKm_{static_cast<std::int16_t>(storedKm10(route_.line(1), route_.junction(1))),
                        static_cast<std::int16_t>(storedKm10(route_.line(2), route_.junction(2)))},
      query_(context.query), rules_(context.rules), tariff_(context.tariff),
      junctionPosition_(route_.lineAlone() ? route_.stopCount() - 1 : std::abs(route_.junction(1) - route_.legs[0].entry)),
      facts_{context.facts ? context.facts->line1.facts() : nullptr, context.facts ? context.facts->line2.facts() : nullptr},
      centreStations_{context.facts ? context.facts->line1.centreStations() : nullptr,
                      context.facts ? context.facts->line2.centreStations() : nullptr},
      ends_{journeyEnd(context, through, 0), journeyEnd(context, through, 1)},
      overJunction_(ticketBasis(route_, 0)), companies_(companies),
      needsOperating_(companies.any() || (overJunction_.mixed && tariff_.rules().shortMixedOnLocal)) {}

// With entry 12, direction -1 and the junction at position 4, position 3 is station 9 and position
// 4 is station 8, both on leg 0. Position 6 on a second leg entered at 5 with direction +1 is 5 +
// 2 = 7 on leg 1.
[[gnu::always_inline]] inline RouteStop SplitPricer::asFirstEnd(int position) const {
  const Leg& first = route_.legs[0];
  if (position <= junctionPosition_) {
    return RouteStop{0, static_cast<std::int16_t>(first.entry + first.direction() * position)};
  }
  const Leg& second = route_.legs[1];
  return RouteStop{1, static_cast<std::int16_t>(second.entry + second.direction() * (position - junctionPosition_))};
}

[[gnu::always_inline]] inline RouteStop SplitPricer::asSecondStart(int position) const {
  // Strictly before the junction, unlike asFirstEnd: the junction itself falls through to leg 1
  // and becomes that leg's entry station. All other positions give the same stop in both methods.
  if (position < junctionPosition_) return asFirstEnd(position);
  const Leg& second = route_.legs[1];
  return RouteStop{1, static_cast<std::int16_t>(second.entry + second.direction() * (position - junctionPosition_))};
}

[[gnu::always_inline]] inline std::int16_t SplitPricer::unitKm10(int leg, int station) const {
  std::int16_t km10 = lines_[leg]->station(station).km10;
  // The mode converts at most one of the two lines. The result is subtracted from junctionKm1 or
  // junctionKm2, so it has to follow the same choice.
  bool converted = route_.mode == (leg == 0 ? DistanceMode::Line1Converted : DistanceMode::Line2Converted);
  return converted ? toFareKm10(km10) : km10;
}

[[gnu::always_inline]] inline SegmentEnd SplitPricer::splitEnd(RouteStop split) const {
  const LineData& line = *lines_[split.leg];
  SegmentEnd end;
  end.station = &line.station(split.station);
  end.refKm = end.station->km10;
  const StationFacts* facts = facts_[split.leg];
  // facts_ and centreStations_ come from the same RouteFacts and are null together, so this one
  // test covers both.
  if (!facts) {  // looked up by name
    end.facts = rules_.factsOf(end.station->name);
    lookUpOneLine(end, line, rules_);
    return end;
  }
  // The facts array starts at 0 and station numbers at 1; the centre's id below is shifted in the
  // same way.
  end.facts = facts[split.station - 1];
  // end.centre is read only once takeZone has reported a zone, so the two calls cannot change
  // places.
  if (city_zones::takeZone(end, rules_)) {
    city_zones::takeCentre(end, line, centreStations_[split.leg][end.centre->id - 1], CentreOnOwnLine);
  }
  return end;
}

[[gnu::always_inline]] inline void SplitPricer::priceHalf(Half& half, const TicketBasis& basis, int operatingKm10,
                                                          const CompanyKm* companies, const SegmentEnd& start,
                                                          const SegmentEnd& end) const {
  // Reads the distance and naming that the caller's zone rule settled, then replaces half.km10
  // with the distance priced. Whatever needs the distance from before the look-up must be worked
  // out before this call.
  FareBasis question{basis, half.km10, operatingKm10, half.naming != city_zones::ZoneNaming::None, companies};
  PricedFare priced = ticketFare(question, start, end, fare_lookup::NamedBy{half.naming, rules_}, rules_, tariff_);
  if (!priced.priced()) [[unlikely]] throw DistanceBeyondTable(question.distance);
  half.price = priced.outcome;
  half.km10 = question.distance;
  half.localTable = question.basis.localTable;
}

template <bool ReadsOperating>
[[gnu::always_inline]] inline SplitPricer::Half SplitPricer::toSplit(RouteStop split, int position,
                                                                   const SegmentEnd& end) const {
  Half half;
  // On the departure's own leg the half is a plain one-line ticket; otherwise it passes the
  // junction and needs the second look-up and the two-line rule.
  if (split.leg == ends_[0].stop.leg) {
    half.km10 = int16::distance(end.station->km10, ends_[0].km10, site::TicketDistance);
    half.naming = city_zones::zoneDistanceRule(ends_[0].end, end, half.km10);
    CompanyKm km;
    const CompanyKm* inside = nullptr;
    // With ReadsOperating false the test is constant and the company look-up drops out; with it
    // true, needsOperating_ still decides at run time. A null `inside` means no company km to
    // price.
    if (ReadsOperating && needsOperating_) inside = companies_.between(0, position, km);
    // half.km10 serves twice, as the fare distance and as the operating distance, because on one
    // line the two are the same figure.
    priceHalf(half, ends_[0].basis, half.km10, inside, ends_[0].end, end);
    half.plainMark = ends_[0].basis.plainMark;
    half.splitFound = end.zoneFound;
  } else {
    half.km10 = int16::add(ends_[0].leg.at(site::TicketDistance),
                           int16::distance(unitKm10(1, split.station), route_.junctionKm2, site::TicketDistance),
                           site::TicketDistance);
    // A copy, because faresOf and price may hand the same `end` to the second ticket, which must
    // not see what this ticket found on the other line.
    SegmentEnd taken = end;
    lookUpOtherLine(taken, *lines_[0], ends_[1].reach);
    // The legs are lambdas so that they are measured only when the zone rule or the operating
    // distance asks, and an overflow is raised only then.
    auto startLeg = [&] { return ends_[0].centreLeg.at(site::ZoneSetUp); };
    auto endLeg = [&] { return city_zones::legKm10(taken.refKm - junctionStoredKm_[1]); };
    half.naming = city_zones::twoLinesZoneRule(ends_[0].end, taken, route_, startLeg, endLeg, half.km10);
    int operating = 0;
    CompanyKm km;
    const CompanyKm* inside = nullptr;
    if (ReadsOperating && needsOperating_) {
      operating = overJunctionOperating(half, ends_[0].end, taken, startLeg, endLeg,
                                        std::abs(junctionStoredKm_[0] - ends_[0].km10) +
                                            std::abs(lines_[1]->station(split.station).km10 - junctionStoredKm_[1]));
      inside = companies_.between(0, position, km);
    }
    priceHalf(half, overJunction_, operating, inside, ends_[0].end, taken);
    half.plainMark = overJunctionMark(half.naming, ends_[0].end, taken, overJunction_);
    // `taken` ends with this block, so where its centre was found is kept in the half for
    // firstTicket to show.
    half.splitFound = taken.zoneFound;
  }
  return half;
}

// The mirror of toSplit: the split station is now the start, and the arrival is the fixed end. A
// change to the order of steps in one belongs in the other too.
template <bool ReadsOperating>
[[gnu::always_inline]] inline SplitPricer::Half SplitPricer::fromSplit(RouteStop split, int position,
                                                                     const SegmentEnd& end) const {
  Half half;
  if (split.leg == ends_[1].stop.leg) {
    half.km10 = int16::distance(ends_[1].km10, end.station->km10, site::TicketDistance);
    half.naming = city_zones::zoneDistanceRule(end, ends_[1].end, half.km10);
    CompanyKm km;
    const CompanyKm* inside = nullptr;
    if (ReadsOperating && needsOperating_) inside = companies_.between(position, ends_[1].position, km);
    priceHalf(half, ends_[1].basis, half.km10, inside, end, ends_[1].end);
    half.plainMark = ends_[1].basis.plainMark;
    half.splitFound = end.zoneFound;
  } else {
    half.km10 = int16::add(int16::distance(route_.junctionKm1, unitKm10(0, split.station), site::TicketDistance),
                           ends_[1].leg.at(site::TicketDistance), site::TicketDistance);
    SegmentEnd taken = end;
    lookUpOtherLine(taken, *lines_[1], ends_[0].reach);
    auto startLeg = [&] { return city_zones::legKm10(junctionStoredKm_[0] - taken.refKm); };
    auto endLeg = [&] { return ends_[1].centreLeg.at(site::ZoneSetUp); };
    half.naming = city_zones::twoLinesZoneRule(taken, ends_[1].end, route_, startLeg, endLeg, half.km10);
    int operating = 0;
    CompanyKm km;
    const CompanyKm* inside = nullptr;
    if (ReadsOperating && needsOperating_) {
      operating = overJunctionOperating(half, taken, ends_[1].end, startLeg, endLeg,
                                        std::abs(junctionStoredKm_[0] - lines_[0]->station(split.station).km10) +
                                            std::abs(ends_[1].km10 - junctionStoredKm_[1]));
      inside = companies_.between(position, ends_[1].position, km);
    }
    priceHalf(half, overJunction_, operating, inside, taken, ends_[1].end);
    half.plainMark = overJunctionMark(half.naming, taken, ends_[1].end, overJunction_);
    half.splitFound = taken.zoneFound;
  }
  return half;
}

namespace {

// Shared by both halves so that they are written alike. The mark goes through markFor as in
// lookUp, so a rule that priced the ticket has its say over the plain mark.
Ticket ticketFrom(TicketEnd from, TicketEnd to, std::int16_t km10, FareOutcome price, city_zones::ZoneNaming naming,
                  TicketMark plainMark, bool localTable) {
  Ticket ticket;
  ticket.from = from;
  ticket.to = to;
  ticket.km10 = km10;
  ticket.fare = price.fare;
  ticket.rule = price.rule;
  ticket.localTable = localTable;
  ticket.zoneApplied = naming != city_zones::ZoneNaming::None;
  ticket.mark = markFor(price.rule, plainMark);
  return ticket;
}

}  // namespace

// The departure uses the zoneFound it carries, while the split station uses half.splitFound,
// because `end` knows its own line alone.
Ticket SplitPricer::firstTicket(const Half& half, int split, const SegmentEnd& end) const {
  return ticketFrom(ticketEnd(ends_[0].position, ends_[0].end, half.naming),
                    ticketEnd(split, end, half.splitFound, half.naming), half.km10, half.price, half.naming,
                    half.plainMark, half.localTable);
}

Ticket SplitPricer::secondTicket(const Half& half, int split, const SegmentEnd& end) const {
  return ticketFrom(ticketEnd(split, end, half.splitFound, half.naming),
                    ticketEnd(ends_[1].position, ends_[1].end, half.naming), half.km10, half.price, half.naming,
                    half.plainMark, half.localTable);
}

template <bool ReadsOperating>
CandidateFares SplitPricer::faresOf(int split) const {
  RouteStop to = asFirstEnd(split);
  RouteStop from = asSecondStart(split);
  SegmentEnd end = splitEnd(to);
  std::int16_t first = toSplit<ReadsOperating>(to, split, end).price.fare;
  bool same = from.leg == to.leg;
  return CandidateFares{first, fromSplit<ReadsOperating>(from, split, same ? end : splitEnd(from)).price.fare};
}

CandidateFares SplitPricer::fares(int split) const {
  // One test per candidate picks the version compiled without the operating and company figures
  // when the tariff reads neither.
  return needsOperating_ ? faresOf<true>(split) : faresOf<false>(split);
}

void SplitPricer::price(int split, Ticket& first, Ticket& second) const {
  RouteStop to = asFirstEnd(split);
  RouteStop from = asSecondStart(split);
  SegmentEnd end = splitEnd(to);
  first = firstTicket(toSplit<true>(to, split, end), split, end);
  // Replaced only after the first ticket has been written from it. If pricing the second ticket
  // throws, `first` already holds its new value.
  if (from.leg != to.leg) end = splitEnd(from);
  second = secondTicket(fromSplit<true>(from, split, end), split, end);
}

// `ticket` is assigned once the half is fully priced, so an exception leaves its old contents in
// place.
void SplitPricer::toSplit(int split, Ticket& ticket) const {
  RouteStop stop = asFirstEnd(split);
  SegmentEnd end = splitEnd(stop);
  ticket = firstTicket(toSplit<true>(stop, split, end), split, end);
}

void SplitPricer::fromSplit(int split, Ticket& ticket) const {
  // At the junction this is the stop on the later leg, whereas toSplit ends on the earlier one.
  RouteStop stop = asSecondStart(split);
  SegmentEnd end = splitEnd(stop);
  ticket = secondTicket(fromSplit<true>(stop, split, end), split, end);
}

std::string ticketedName(const TicketEnd& end, const std::string& station) {
  switch (end.as) {
    // The centre is dereferenced for a city zone alone, where ticketEnd has set it; the other
    // cases never touch it.
    case TicketedAs::CityZone: return cityZoneName(*end.centre);
    case TicketedAs::InnerYamanote: return innerYamanoteName();
    case TicketedAs::Station: break;
  }
  return station;
}

std::string ticketedName(const Route& route, const TicketEnd& end) {
  return ticketedName(end, rowOf(route, route.stopAt(end.position)).name);
}

}  // namespace mizor
