#include "fare/city_zones.hpp"

#include "text/error_sites.hpp"
#include "text/int16.hpp"

namespace mizor {

namespace {

constexpr std::int16_t CityZoneKm10 = 2000;      // over 200.0 km
constexpr std::int16_t InnerYamanoteKm10 = 1000; // over 100.0 km
constexpr std::int16_t OtherLineReachKm10 = 500; // 50.0 km or less

// Steps 1 and 2 of an end's zone: its centre and kind, from the station's
// first zone row. False when the station is in no zone (the end stays as
// handed in).
bool takeZone(SegmentEnd& end, const RuleTables& rules) {
  if (end.facts.zoneRow == 0) return false;
  const CityZone& zone = rules.cityZone(end.facts.zoneRow);
  end.centre = &rules.centre(zone.centre);
  if (zone.kind != PlainZone) end.zoneKind = zone.kind;
  return true;
}

// Step 3: the centre's stored km10 on `line`, if the centre is one of its stations.
bool findCentre(SegmentEnd& end, const LineData& line, std::int16_t found, const RuleTables& rules) {
  int index = line.centreStation(end.centre->id, rules);
  if (index == 0) return false;
  end.refKm = line.station(index).km10;
  end.zoneFound = found;
  return true;
}

void lookUpOneLine(SegmentEnd& end, const LineData& line, const RuleTables& rules) {
  if (takeZone(end, rules)) findCentre(end, line, CentreOnOwnLine, rules);
}

// An end over the junction: its own line first; failing that, and when the
// journey's end lies within 50.0 km of the junction (stored km10 of `near`
// and `junction` on the own line, measured only then), the other line.
void lookUpTwoLines(SegmentEnd& end, const LineData& own, const LineData& other, int near, int junction,
                    const RuleTables& rules) {
  if (!takeZone(end, rules) || findCentre(end, own, CentreOnOwnLine, rules)) return;
  std::int16_t reach = int16::distance(own.station(junction).km10, own.station(near).km10, site::ZoneSetUp);
  if (reach <= OtherLineReachKm10) findCentre(end, other, CentreOnOtherLine, rules);
}

void writeCityZoneNames(SegmentFare& ticket) {
  for (SegmentEnd* end : {&ticket.start, &ticket.end}) {
    if (end->zoneFound != CentreNotFound) end->renamed = true;
  }
  ticket.zoneApplied = true;
}

void writeInnerYamanoteNames(SegmentFare& ticket) {
  for (SegmentEnd* end : {&ticket.start, &ticket.end}) {
    if (end->zoneFound != CentreNotFound) end->renamed = true;
  }
  ticket.zoneApplied = true;
  ticket.innerYamanote = true;
}

bool hasTokyoEnd(const SegmentFare& ticket) {
  return int16::add(ticket.start.zoneKind, ticket.end.zoneKind, site::ZoneSetUp) > 0;
}

std::int16_t foundSum(const SegmentFare& ticket) {
  return int16::add(ticket.start.zoneFound, ticket.end.zoneFound, site::ZoneSetUp);
}

// The threshold tests of a ticket over the junction whose reference points
// lie on their own lines: judged on operating distances, priced in the
// route's unit.
void applyJunctionZoneDistance(SegmentFare& ticket, const Route& route) {
  std::int16_t centreDistance =
      int16::add(int16::distance(route.line1.station(route.junction1).km10, ticket.start.refKm, site::ZoneSetUp),
                 int16::distance(ticket.end.refKm, route.line2.station(route.junction2).km10, site::ZoneSetUp), site::ZoneSetUp);
  std::int16_t startKm10 =
      route.mode == DistanceMode::Line1Converted ? toFareKm10(ticket.start.refKm) : ticket.start.refKm;
  std::int16_t endKm10 = route.mode == DistanceMode::Line2Converted ? toFareKm10(ticket.end.refKm) : ticket.end.refKm;
  auto zoneDistance = [&] {
    return int16::add(int16::distance(route.junctionKm1, startKm10, site::ZoneSetUp),
                      int16::distance(endKm10, route.junctionKm2, site::ZoneSetUp), site::ZoneSetUp);
  };
  if (centreDistance > CityZoneKm10) {
    ticket.distance = zoneDistance();
    writeCityZoneNames(ticket);
  } else if (centreDistance > InnerYamanoteKm10 && hasTokyoEnd(ticket)) {
    ticket.distance = zoneDistance();
    writeInnerYamanoteNames(ticket);
  }
}

}  // namespace

const std::string& ticketedName(const SegmentFare& ticket, const SegmentEnd& end) {
  if (!end.renamed) return end.station->name;
  return ticket.innerYamanote ? innerYamanoteName() : end.centre->zoneName;
}

void applyZoneDistance(SegmentFare& ticket) {
  if (foundSum(ticket) == 0) return;
  std::int16_t centreDistance = int16::distance(ticket.end.refKm, ticket.start.refKm, site::ZoneSetUp);
  if (centreDistance > CityZoneKm10) {
    ticket.distance = centreDistance;
    writeCityZoneNames(ticket);
  } else if (centreDistance > InnerYamanoteKm10 && hasTokyoEnd(ticket)) {
    ticket.distance = centreDistance;
    writeInnerYamanoteNames(ticket);
  }
}

void applyZoneRulesOneLine(SegmentFare& ticket, const LineData& line, const RuleTables& rules) {
  ticket.zoneApplied = false;
  ticket.innerYamanote = false;
  if (ticket.zoneLookup != ZoneLookup::EndOnly) lookUpOneLine(ticket.start, line, rules);
  if (ticket.zoneLookup != ZoneLookup::StartOnly) lookUpOneLine(ticket.end, line, rules);
  applyZoneDistance(ticket);
}

void applyZoneRulesTwoLines(SegmentFare& ticket, const Route& route, const StationQuery& query,
                            const RuleTables& rules) {
  applyZoneRulesTwoLines(ticket, route, query.departureIndex, query.arrivalIndex, rules);
}

void applyZoneRulesTwoLines(SegmentFare& ticket, const Route& route, int departure, int arrival,
                            const RuleTables& rules) {
  ticket.zoneApplied = false;
  ticket.innerYamanote = false;
  if (ticket.zoneLookup != ZoneLookup::EndOnly) {
    lookUpTwoLines(ticket.start, route.line1, route.line2, departure, route.junction1, rules);
  }
  if (ticket.zoneLookup != ZoneLookup::StartOnly) {
    lookUpTwoLines(ticket.end, route.line2, route.line1, arrival, route.junction2, rules);
  }
  std::int16_t sum = foundSum(ticket);
  if (sum < 0) {
    // Both reference points lie on one line (or, when both ends found their
    // centres on the other line, each on the other): their difference is
    // taken directly, in stored operating km10.
    applyZoneDistance(ticket);
  } else if (sum > 0) {
    applyJunctionZoneDistance(ticket, route);
  }
}

}  // namespace mizor
