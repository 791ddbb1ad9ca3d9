// The zone set-ups: whether an end of a ticket counts as its city zone, in
// which case, over the distance thresholds, the end takes the zone's name
// ("東京都区内", "大阪市内", "山手線内", ...) and the distance is measured from
// the zone's centre station.
//
// A set-up reads the line or route, the question and the city-zone table and
// writes nothing but the SegmentFare. It works on the ends' station facts and
// the lines' centre places: a renamed end is only marked (`renamed`); its
// name is made when shown.
#pragma once

#include "fare/segment_fare.hpp"
#include "route/route.hpp"
#include "route/rule_tables.hpp"
#include "route/stations.hpp"
#include "text/error_sites.hpp"
#include "text/int16.hpp"

namespace mizor {

// The name `end` of `ticket` is ticketed under: its zone's name once a zone
// rule renamed it ("山手線内", or the centre's city-zone name, made as the
// tables loaded), else its station's.
const std::string& ticketedName(const SegmentFare& ticket, const SegmentEnd& end);

// The steps of the set-ups, inline so that a caller pricing many tickets
// runs them without calls.
namespace city_zones {

inline constexpr std::int16_t CityZoneKm10 = 2000;      // over 200.0 km
inline constexpr std::int16_t InnerYamanoteKm10 = 1000; // over 100.0 km
inline constexpr std::int16_t OtherLineReachKm10 = 500; // 50.0 km or less

// Steps 1 and 2 of an end's zone: its centre and kind, from the station's
// first zone row. False when the station is in no zone (the end stays as
// handed in).
inline bool takeZone(SegmentEnd& end, const RuleTables& rules) {
  if (end.facts.zoneRow == 0) return false;
  const CityZone& zone = rules.cityZone(end.facts.zoneRow);
  end.centre = &rules.centre(zone.centre);
  if (zone.kind != PlainZone) end.zoneKind = zone.kind;
  return true;
}

// Step 3: the centre's stored km10 on `line`, if the centre is one of its stations.
inline bool findCentre(SegmentEnd& end, const LineData& line, std::int16_t found, const RuleTables& rules) {
  int index = line.centreStation(end.centre->id, rules);
  if (index == 0) return false;
  end.refKm = line.station(index).km10;
  end.zoneFound = found;
  return true;
}

}  // namespace city_zones

// An end looked up on its own line (its zone taken and its centre sought
// there): the first step of every end's zone, whichever line the ticket
// runs on. It never fails.
inline void lookUpOneLine(SegmentEnd& end, const LineData& line, const RuleTables& rules) {
  using namespace city_zones;
  if (takeZone(end, rules)) findCentre(end, line, CentreOnOwnLine, rules);
}

// The second step of an end over the junction, after lookUpOneLine on its
// own line: when its zone's centre was not there, and the journey's end lies
// within 50.0 km of the junction (stored km10 of `near` and `junction` on the
// own line, measured only then), the other line.
inline void lookUpOtherLine(SegmentEnd& end, const LineData& own, const LineData& other, int near, int junction,
                            const RuleTables& rules) {
  using namespace city_zones;
  if (end.facts.zoneRow == 0 || end.zoneFound != CentreNotFound) return;
  std::int16_t reach = int16::distance(own.station(junction).km10, own.station(near).km10, site::ZoneSetUp);
  if (reach <= OtherLineReachKm10) findCentre(end, other, CentreOnOtherLine, rules);
}

// The same for a caller that took the reach's difference (the junction's
// stored km10 less the journey end's) once for many ends: it is checked
// where the reach would have been measured.
inline void lookUpOtherLine(SegmentEnd& end, const LineData& other, int reachDifference, const RuleTables& rules) {
  using namespace city_zones;
  if (end.facts.zoneRow == 0 || end.zoneFound != CentreNotFound) return;
  if (int16::distance(reachDifference, 0, site::ZoneSetUp) <= OtherLineReachKm10) {
    findCentre(end, other, CentreOnOtherLine, rules);
  }
}

namespace city_zones {

// An end over the junction: its own line first, then the other.
inline void lookUpTwoLines(SegmentEnd& end, const LineData& own, const LineData& other, int near, int junction,
                           const RuleTables& rules) {
  lookUpOneLine(end, own, rules);
  lookUpOtherLine(end, own, other, near, junction, rules);
}

inline void writeCityZoneNames(SegmentFare& ticket) {
  for (SegmentEnd* end : {&ticket.start, &ticket.end}) {
    if (end->zoneFound != CentreNotFound) end->renamed = true;
  }
  ticket.zoneApplied = true;
}

inline void writeInnerYamanoteNames(SegmentFare& ticket) {
  for (SegmentEnd* end : {&ticket.start, &ticket.end}) {
    if (end->zoneFound != CentreNotFound) end->renamed = true;
  }
  ticket.zoneApplied = true;
  ticket.innerYamanote = true;
}

inline bool hasTokyoEnd(const SegmentFare& ticket) {
  return int16::add(ticket.start.zoneKind, ticket.end.zoneKind, site::ZoneSetUp) > 0;
}

inline std::int16_t foundSum(const SegmentFare& ticket) {
  return int16::add(ticket.start.zoneFound, ticket.end.zoneFound, site::ZoneSetUp);
}

// The junction less the start's reference point on line 1, and the end's
// reference point less the junction on line 2: differences of stored km10.
inline int startCentreLeg(const SegmentEnd& start, const Route& route) {
  return route.line1.station(route.junction1).km10 - start.refKm;
}
inline int endCentreLeg(const SegmentEnd& end, const Route& route) {
  return end.refKm - route.line2.station(route.junction2).km10;
}

// The threshold tests of a ticket over the junction whose reference points
// lie on their own lines: judged on operating distances, priced in the
// route's unit. `startLeg` and `endLeg` are the legs of the reference points
// from the junction in stored km10 (startCentreLeg, endCentreLeg), checked
// as they are summed.
inline void applyJunctionZoneDistance(SegmentFare& ticket, const Route& route, int startLeg, int endLeg) {
  std::int16_t centreDistance = int16::add(int16::distance(startLeg, 0, site::ZoneSetUp),
                                           int16::distance(endLeg, 0, site::ZoneSetUp), site::ZoneSetUp);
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

}  // namespace city_zones

// The zone distance rule on the two ends' reference points as they stand:
// over 200.0 km the city-zone names, over 100.0 km with a Tokyo-zone end the
// inner-Yamanote names; the distance becomes the centre distance.
inline void applyZoneDistance(SegmentFare& ticket) {
  using namespace city_zones;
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

// Both ends lie on `line`.
inline void applyZoneRulesOneLine(SegmentFare& ticket, const LineData& line, const RuleTables& rules) {
  using namespace city_zones;
  ticket.zoneApplied = false;
  ticket.innerYamanote = false;
  if (ticket.zoneLookup != ZoneLookup::EndOnly) lookUpOneLine(ticket.start, line, rules);
  if (ticket.zoneLookup != ZoneLookup::StartOnly) lookUpOneLine(ticket.end, line, rules);
  applyZoneDistance(ticket);
}

// The zone distance rule of a ticket over the junction whose ends are looked
// up; `startLeg` and `endLeg` give the legs of its reference points from the
// junction (city_zones::startCentreLeg, endCentreLeg), asked only when those
// lie on their own lines.
template <typename StartLeg, typename EndLeg>
[[gnu::always_inline]] inline void applyTwoLinesZoneDistance(SegmentFare& ticket, const Route& route,
                                                             StartLeg startLeg, EndLeg endLeg) {
  using namespace city_zones;
  std::int16_t sum = foundSum(ticket);
  if (sum < 0) {
    // Both reference points lie on one line (or, when both ends found their
    // centres on the other line, each on the other): their difference is
    // taken directly, in stored operating km10.
    applyZoneDistance(ticket);
  } else if (sum > 0) {
    applyJunctionZoneDistance(ticket, route, startLeg(), endLeg());
  }
}

inline void applyTwoLinesZoneDistance(SegmentFare& ticket, const Route& route) {
  using namespace city_zones;
  applyTwoLinesZoneDistance(
      ticket, route, [&] { return startCentreLeg(ticket.start, route); },
      [&] { return endCentreLeg(ticket.end, route); });
}

// The start lies on line 1 and the end on line 2: the ticket passes the
// junction. `departure` (on line 1) and `arrival` (on line 2) are the
// journey's ends by station number: the ends whose reach from the junction
// decides whether the other line is searched for a centre.
inline void applyZoneRulesTwoLines(SegmentFare& ticket, const Route& route, int departure, int arrival,
                                   const RuleTables& rules) {
  using namespace city_zones;
  ticket.zoneApplied = false;
  ticket.innerYamanote = false;
  if (ticket.zoneLookup != ZoneLookup::EndOnly) {
    lookUpTwoLines(ticket.start, route.line1, route.line2, departure, route.junction1, rules);
  }
  if (ticket.zoneLookup != ZoneLookup::StartOnly) {
    lookUpTwoLines(ticket.end, route.line2, route.line1, arrival, route.junction2, rules);
  }
  applyTwoLinesZoneDistance(ticket, route);
}

// The same, with the journey's ends as the question names them.
inline void applyZoneRulesTwoLines(SegmentFare& ticket, const Route& route, const StationQuery& query,
                                   const RuleTables& rules) {
  applyZoneRulesTwoLines(ticket, route, query.departureIndex, query.arrivalIndex, rules);
}

}  // namespace mizor
