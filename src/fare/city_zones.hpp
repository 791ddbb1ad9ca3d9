// The zone set-ups: whether an end of a ticket counts as its city zone, in
// which case, over the distance thresholds, the end takes the zone's name
// ("東京都区内", "大阪市内", "山手線内", ...) and the distance is measured from
// the zone's centre station.
//
// A set-up reads the line or route and the city-zone table and
// writes nothing but the SegmentFare. It works on the ends' station facts and
// the lines' centre places: a renamed end is only marked (`renamed`); its
// name is made when shown.
#pragma once

#include "fare/segment_fare.hpp"
#include "route/route.hpp"
#include "fare/rule_tables.hpp"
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

// Step 3 once the centre's station on `line` is known (`index`, 0: none):
// its stored km10.
inline bool takeCentre(SegmentEnd& end, const LineData& line, int index, std::int16_t found) {
  if (index == 0) return false;
  end.refKm = line.station(index).km10;
  end.zoneFound = found;
  return true;
}

// Step 3: the centre's stored km10 on `line`, if the centre is one of its stations.
inline bool findCentre(SegmentEnd& end, const LineData& line, std::int16_t found) {
  return takeCentre(end, line, line.find(end.centre->name), found);
}

}  // namespace city_zones

// An end looked up on its own line (its zone taken and its centre sought
// there): the first step of every end's zone, whichever line the ticket
// runs on. It never fails.
inline void lookUpOneLine(SegmentEnd& end, const LineData& line, const RuleTables& rules) {
  using namespace city_zones;
  if (takeZone(end, rules)) findCentre(end, line, CentreOnOwnLine);
}

// The second step of an end over the junction, after lookUpOneLine on its
// own line: when its zone's centre was not there, and the journey's end lies
// within 50.0 km of the junction (stored km10 of `near` and `junction` on the
// own line, measured only then), the other line.
inline void lookUpOtherLine(SegmentEnd& end, const LineData& own, const LineData& other, int near, int junction) {
  using namespace city_zones;
  if (end.facts.zoneRow == 0 || end.zoneFound != CentreNotFound) return;
  std::int16_t reach = int16::distance(own.station(junction).km10, own.station(near).km10, site::ZoneSetUp);
  if (reach <= OtherLineReachKm10) findCentre(end, other, CentreOnOtherLine);
}

// The same for a caller that measured the reach (the junction's stored km10
// less the journey end's) once for many ends: it fails where the reach would
// have been measured.
inline void lookUpOtherLine(SegmentEnd& end, const LineData& other, const int16::MeasuredDistance& reach) {
  using namespace city_zones;
  if (end.facts.zoneRow == 0 || end.zoneFound != CentreNotFound) return;
  if (reach.at(site::ZoneSetUp) <= OtherLineReachKm10) findCentre(end, other, CentreOnOtherLine);
}

namespace city_zones {

// What the zone distance rule makes of a ticket's names.
enum class ZoneNaming : std::uint8_t {
  None,           // each end keeps its station's name
  CityZone,       // an end in a zone takes its city zone's name
  InnerYamanote,  // an end in a zone takes "山手線内"
};

// The rule on a centre distance: over 200.0 km the city-zone names, over
// 100.0 km with a Tokyo-zone end the inner-Yamanote names. `kinds` is the
// ends' zone kinds summed (codes 0, 1 and -4: no sum leaves 16 bits).
inline ZoneNaming zoneNaming(std::int16_t centreDistance, int kinds) {
  if (centreDistance > CityZoneKm10) return ZoneNaming::CityZone;
  if (centreDistance > InnerYamanoteKm10 && kinds > 0) return ZoneNaming::InnerYamanote;
  return ZoneNaming::None;
}

inline int kindsOf(const SegmentEnd& start, const SegmentEnd& end) { return start.zoneKind + end.zoneKind; }

// The ends' zoneFound codes summed (0, 1 and -4: no sum leaves 16 bits).
inline int foundSum(const SegmentEnd& start, const SegmentEnd& end) { return start.zoneFound + end.zoneFound; }

// Whether an end is ticketed under its zone's name once the rule named the ticket.
inline bool renamedBy(ZoneNaming naming, const SegmentEnd& end) {
  return naming != ZoneNaming::None && end.zoneFound != CentreNotFound;
}

// The names of `naming` written on the ticket.
inline void writeNames(SegmentFare& ticket, ZoneNaming naming) {
  if (naming == ZoneNaming::None) return;
  for (SegmentEnd* end : {&ticket.start, &ticket.end}) {
    if (renamedBy(naming, *end)) end->renamed = true;
  }
  ticket.zoneApplied = true;
  ticket.innerYamanote = naming == ZoneNaming::InnerYamanote;
}

// The zone distance rule on the two ends' reference points as they stand:
// the names it gives, and the centre distance written over `distance` when
// it gives any.
[[gnu::always_inline]] inline ZoneNaming zoneDistanceRule(const SegmentEnd& start, const SegmentEnd& end,
                                                          std::int16_t& distance) {
  if (foundSum(start, end) == 0) return ZoneNaming::None;
  std::int16_t centreDistance = int16::distance(end.refKm, start.refKm, site::ZoneSetUp);
  ZoneNaming naming = zoneNaming(centreDistance, kindsOf(start, end));
  if (naming != ZoneNaming::None) distance = centreDistance;
  return naming;
}

// The junction less the start's reference point on line 1, and the end's
// reference point less the junction on line 2: differences of stored km10.
inline int startCentreLeg(const SegmentEnd& start, const Route& route) {
  return route.line(1).station(route.junction(1)).km10 - start.refKm;
}
inline int endCentreLeg(const SegmentEnd& end, const Route& route) {
  return end.refKm - route.line(2).station(route.junction(2)).km10;
}

// The magnitude of a leg from the junction, checked where a zone set-up takes it.
inline std::int16_t legKm10(int leg) { return int16::distance(leg, 0, site::ZoneSetUp); }

// The threshold tests of a ticket over the junction whose reference points
// lie on their own lines: judged on operating distances, priced in the
// route's unit. `startLeg` and `endLeg` are the lengths of the reference
// points' legs from the junction in stored km10 (legKm10 of startCentreLeg,
// endCentreLeg), checked as they are summed. Returns the names given, the
// distance written over `distance` when any are.
inline ZoneNaming junctionZoneRule(const SegmentEnd& start, const SegmentEnd& end, const Route& route,
                                   std::int16_t startLeg, std::int16_t endLeg, std::int16_t& distance) {
  std::int16_t centreDistance = int16::add(startLeg, endLeg, site::ZoneSetUp);
  std::int16_t startKm10 = route.mode == DistanceMode::Line1Converted ? toFareKm10(start.refKm) : start.refKm;
  std::int16_t endKm10 = route.mode == DistanceMode::Line2Converted ? toFareKm10(end.refKm) : end.refKm;
  ZoneNaming naming = zoneNaming(centreDistance, kindsOf(start, end));
  if (naming != ZoneNaming::None) {
    distance = int16::add(int16::distance(route.junctionKm1, startKm10, site::ZoneSetUp),
                          int16::distance(endKm10, route.junctionKm2, site::ZoneSetUp), site::ZoneSetUp);
  }
  return naming;
}

// The zone distance rule of a ticket over the junction whose ends are looked
// up; `startLeg` and `endLeg` give the lengths of its reference points' legs
// from the junction (as junctionZoneRule takes them), asked only when those
// lie on their own lines.
template <typename StartLeg, typename EndLeg>
[[gnu::always_inline]] inline ZoneNaming twoLinesZoneRule(const SegmentEnd& start, const SegmentEnd& end,
                                                          const Route& route, StartLeg startLeg, EndLeg endLeg,
                                                          std::int16_t& distance) {
  int sum = foundSum(start, end);
  // Both reference points on one line (or, when both ends found their
  // centres on the other line, each on the other): their difference is
  // taken directly, in stored operating km10.
  if (sum < 0) return zoneDistanceRule(start, end, distance);
  if (sum > 0) return junctionZoneRule(start, end, route, startLeg(), endLeg(), distance);
  return ZoneNaming::None;
}

}  // namespace city_zones

// The zone distance rule on the two ends' reference points as they stand:
// over 200.0 km the city-zone names, over 100.0 km with a Tokyo-zone end the
// inner-Yamanote names; the distance becomes the centre distance.
inline void applyZoneDistance(SegmentFare& ticket) {
  using namespace city_zones;
  writeNames(ticket, zoneDistanceRule(ticket.start, ticket.end, ticket.distance));
}

// The zone distance rule of a ticket over the junction, written on it (city_zones::twoLinesZoneRule).
template <typename StartLeg, typename EndLeg>
[[gnu::always_inline]] inline void applyTwoLinesZoneDistance(SegmentFare& ticket, const Route& route,
                                                             StartLeg startLeg, EndLeg endLeg) {
  using namespace city_zones;
  writeNames(ticket, twoLinesZoneRule(ticket.start, ticket.end, route, startLeg, endLeg, ticket.distance));
}

inline void applyTwoLinesZoneDistance(SegmentFare& ticket, const Route& route) {
  using namespace city_zones;
  applyTwoLinesZoneDistance(
      ticket, route, [&] { return legKm10(startCentreLeg(ticket.start, route)); },
      [&] { return legKm10(endCentreLeg(ticket.end, route)); });
}

}  // namespace mizor
