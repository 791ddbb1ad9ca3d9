#include "split/pricing.hpp"

#include "text/error_sites.hpp"
#include "fare/city_zones.hpp"
#include "fare/fare_lookup.hpp"
#include "text/int16.hpp"

namespace mizor {

namespace {

bool isJunction(const Route& route, Stop stop) { return stop.station == route.junction(stop.line); }

// The stop on line `line` when it is the junction, else as it stands.
Stop onLine(const Route& route, Stop stop, int line) {
  if (stop.line != line && isJunction(route, stop)) return Stop{static_cast<std::int8_t>(line),
                                                                static_cast<std::int16_t>(route.junction(line))};
  return stop;
}

const StationRow& rowOf(const Route& route, Stop stop) { return route.line(stop.line).station(stop.station); }

bool isLocalOfMixed(const Route& route, int line) {
  return (route.mode == DistanceMode::Line1Converted && line == 1) ||
         (route.mode == DistanceMode::Line2Converted && line == 2);
}

bool isMixed(const Route& route) {
  return route.mode == DistanceMode::Line1Converted || route.mode == DistanceMode::Line2Converted;
}

// An end at `stop` as a zone set-up takes it: the station and its facts.
void setPlainEnd(SegmentEnd& end, const Route& route, const RuleTables& rules, Stop stop) {
  const LineData& line = route.line(stop.line);
  end.station = &line.station(stop.station);
  end.facts = line.facts(stop.station, rules);
  end.refKm = end.station->km10;
}

// A carried-over half of the through ticket, under its station's own name.
void setCarriedEnd(SegmentEnd& end, const SegmentEnd& half, const Route& route, const RuleTables& rules, Stop stop) {
  const LineData& line = route.line(stop.line);
  end = half;
  end.station = &line.station(stop.station);
  end.facts = line.facts(stop.station, rules);
  end.renamed = false;
}

TicketMark markFor(FareRule rule, TicketMark mark) {
  switch (rule) {
    case FareRule::SpecialSectionRule: return TicketMark::SpecialSection;
    case FareRule::TrainZoneRule: return TicketMark::TrainZone;
    case FareRule::LoopTableRule: return TicketMark::LoopTable;
    case FareRule::Ordinary: break;
  }
  return mark;
}

TicketEnd ticketEnd(Stop stop, const SegmentEnd& end, const SegmentFare& segment) {
  TicketEnd result{stop};
  if (!segment.zoneApplied || end.zoneFound == CentreNotFound) return result;
  result.as = segment.innerYamanote ? TicketedAs::InnerYamanote : TicketedAs::CityZone;
  result.centre = &end.centre->name;
  return result;
}

// A ticket wholly on line `line`: its operating distance, the local table on
// the local line of a mixed route, the special rules on its trunk line.
void setUpOnLine(SegmentFare& segment, const Route& route, Stop from, Stop to, int line) {
  segment.distance = int16::distance(rowOf(route, to).km10, rowOf(route, from).km10, site::TicketDistance);
  segment.localTable = isLocalOfMixed(route, line);
  segment.trunkSegment = isMixed(route) && !segment.localTable;
}

// A ticket from line 1 over the junction to line 2, in the route's unit.
std::int16_t overJunctionKm10(const Route& route, std::int16_t fromKm10, std::int16_t toKm10) {
  return int16::add(int16::distance(route.junctionKm1, fromKm10, site::TicketDistance),
                    int16::distance(toKm10, route.junctionKm2, site::TicketDistance), site::TicketDistance);
}

// The ticket as its zone set-up left it: ends, distance, zone.
Ticket setUpTicket(const SegmentFare& segment, Stop from, Stop to) {
  Ticket ticket;
  ticket.from = ticketEnd(from, segment.start, segment);
  ticket.to = ticketEnd(to, segment.end, segment);
  ticket.km10 = segment.distance;
  ticket.zoneApplied = segment.zoneApplied;
  return ticket;
}

// The fare look-up, and what it tells of the ticket.
void lookUp(Ticket& ticket, SegmentFare& segment, TicketMark mark, const Route& route, const RuleTables& rules) {
  lookUpFare(segment, route.mode, rules);
  ticket.fare = segment.fare;
  ticket.rule = segment.rule;
  ticket.localTable = segment.localTable || route.mode == DistanceMode::BothLocal;
  ticket.mark = markFor(segment.rule, mark);
}

Ticket finish(SegmentFare& segment, Stop from, Stop to, TicketMark mark, const Route& route, const RuleTables& rules) {
  Ticket ticket = setUpTicket(segment, from, to);
  lookUp(ticket, segment, mark, route, rules);
  return ticket;
}

// The zone set-up of a ticket over the junction, and the mark it keeps: " 計"
// on a mixed route, lost when a zone rule applied with a centre found on the
// other line.
TicketMark setUpOverJunction(SegmentFare& segment, const Route& route, int departure, int arrival,
                             const RuleTables& rules) {
  applyZoneRulesTwoLines(segment, route, departure, arrival, rules);
  bool otherLine = segment.zoneApplied && segment.start.zoneFound + segment.end.zoneFound < 0;
  return isMixed(route) && !otherLine ? TicketMark::OverJunction : TicketMark::None;
}

TicketMark onLineMark(const Route& route, int line) {
  return isLocalOfMixed(route, line) ? TicketMark::LocalLine : TicketMark::None;
}

// The line that a ticket from `from` to `to` lies wholly on, or 0 when it
// passes the junction.
int lineOf(const Route& route, Stop from, Stop to) {
  if (from.line == to.line) return from.line;
  if (isJunction(route, from)) return to.line;
  if (isJunction(route, to)) return from.line;
  return 0;
}

// The operating distance of a ticket over the junction: from its stations,
// or from the reference points a zone rule measured from (the priced
// distance itself when both lay on one line).
std::int16_t overJunctionOperatingKm10(const Route& route, const SegmentFare& segment, Stop from, Stop to) {
  if (segment.zoneApplied && segment.start.zoneFound + segment.end.zoneFound < 0) return segment.distance;
  std::int16_t start = segment.zoneApplied ? segment.start.refKm : rowOf(route, from).km10;
  std::int16_t end = segment.zoneApplied ? segment.end.refKm : rowOf(route, to).km10;
  return int16::add(int16::distance(route.line1.station(route.junction1).km10, start, site::TicketDistance),
                    int16::distance(end, route.line2.station(route.junction2).km10, site::TicketDistance), site::TicketDistance);
}

}  // namespace

std::int16_t ticketKm10(const Route& route, Stop from, Stop to) {
  int line = lineOf(route, from, to);
  if (line != 0) {
    SegmentFare segment;
    setUpOnLine(segment, route, onLine(route, from, line), onLine(route, to, line), line);
    return segment.distance;
  }
  return overJunctionKm10(route, routeKm10(route, 1, from.station), routeKm10(route, 2, to.station));
}

PricedSegment setUpStandAlone(const Route& route, const RuleTables& rules, Stop from, Stop to) {
  PricedSegment priced;
  SegmentFare& segment = priced.segment;
  int line = lineOf(route, from, to);
  if (line != 0) {
    from = onLine(route, from, line);
    to = onLine(route, to, line);
    setUpOnLine(segment, route, from, to, line);
    setPlainEnd(segment.start, route, rules, from);
    setPlainEnd(segment.end, route, rules, to);
    applyZoneRulesOneLine(segment, route.line(line), rules);
    priced.plainMark = onLineMark(route, line);
  } else {
    std::int16_t fromKm10 = routeKm10(route, 1, from.station);
    std::int16_t toKm10 = routeKm10(route, 2, to.station);
    segment.distance = overJunctionKm10(route, fromKm10, toKm10);
    setPlainEnd(segment.start, route, rules, from);
    setPlainEnd(segment.end, route, rules, to);
    priced.plainMark = setUpOverJunction(segment, route, from.station, to.station, rules);
  }
  priced.ticket = setUpTicket(segment, from, to);
  priced.ticket.operatingKm10 = line != 0 ? segment.distance : overJunctionOperatingKm10(route, segment, from, to);
  return priced;
}

void lookUpStandAlone(PricedSegment& priced, const Route& route, const RuleTables& rules) {
  lookUp(priced.ticket, priced.segment, priced.plainMark, route, rules);
}

PricedSegment priceStandAlone(const Route& route, const RuleTables& rules, Stop from, Stop to) {
  PricedSegment priced = setUpStandAlone(route, rules, from, to);
  lookUpStandAlone(priced, route, rules);
  return priced;
}

Ticket priceToSplit(const PricingContext& context, const SegmentFare& through, Stop departure, Stop split) {
  const Route& route = context.route;
  split = onLine(route, split, departure.line);
  SegmentFare segment;
  TicketMark mark = TicketMark::None;
  if (split.line == departure.line) {
    setUpOnLine(segment, route, departure, split, split.line);
    setCarriedEnd(segment.start, through.start, route, context.rules, departure);
    setPlainEnd(segment.end, route, context.rules, split);
    segment.zoneLookup = ZoneLookup::EndOnly;
    applyZoneRulesOneLine(segment, route.line(split.line), context.rules);
    mark = onLineMark(route, split.line);
  } else {
    segment.distance = overJunctionKm10(route, context.query.departureKm10, routeKm10(route, 2, split.station));
    setCarriedEnd(segment.start, through.start, route, context.rules, departure);
    setPlainEnd(segment.end, route, context.rules, split);
    segment.zoneLookup = ZoneLookup::EndOnly;
    mark = setUpOverJunction(segment, route, context.query.departureIndex, context.query.arrivalIndex, context.rules);
  }
  return finish(segment, departure, split, mark, route, context.rules);
}

Ticket priceFromSplit(const PricingContext& context, const SegmentFare& through, Stop split, Stop arrival) {
  const Route& route = context.route;
  split = onLine(route, split, arrival.line);
  SegmentFare segment;
  TicketMark mark = TicketMark::None;
  if (split.line == arrival.line) {
    setUpOnLine(segment, route, split, arrival, split.line);
    setPlainEnd(segment.start, route, context.rules, split);
    setCarriedEnd(segment.end, through.end, route, context.rules, arrival);
    segment.zoneLookup = ZoneLookup::StartOnly;
    applyZoneRulesOneLine(segment, route.line(split.line), context.rules);
    mark = onLineMark(route, split.line);
  } else {
    segment.distance = overJunctionKm10(route, routeKm10(route, 1, split.station), context.query.arrivalKm10);
    setPlainEnd(segment.start, route, context.rules, split);
    setCarriedEnd(segment.end, through.end, route, context.rules, arrival);
    segment.zoneLookup = ZoneLookup::StartOnly;
    mark = setUpOverJunction(segment, route, context.query.departureIndex, context.query.arrivalIndex, context.rules);
  }
  return finish(segment, split, arrival, mark, route, context.rules);
}

std::string ticketedName(const Route& route, const TicketEnd& end) {
  switch (end.as) {
    case TicketedAs::CityZone: return cityZoneName(*end.centre);
    case TicketedAs::InnerYamanote: return innerYamanoteName();
    case TicketedAs::Station: break;
  }
  return route.line(end.stop.line).station(end.stop.station).name;
}

}  // namespace mizor
