// The steps of the city-zone rules: whether an end of a ticket counts as its
// city zone, in which case, over the distance thresholds, the end takes the
// zone's name ("東京都区内", "大阪市内", "山手線内", ...) and the distance is
// measured from the zone's centre station.
//
// A step reads the line and the city-zone table and writes nothing but the
// ticket's end. It works on the ends' station facts and the lines' centre
// places: a renamed end is only marked (`renamed`); its name is made when
// shown.
#pragma once

#include "fare/rule_tables.hpp"
#include "fare/segment_fare.hpp"
#include "route/line_data.hpp"
#include "text/error_sites.hpp"
#include "text/int16.hpp"

namespace mizor {

// The steps, inline so that a caller pricing many tickets
// runs them without calls.
namespace city_zones {

inline constexpr std::int16_t CityZoneKm10 = 2000;       // over 200.0 km
inline constexpr std::int16_t InnerYamanoteKm10 = 1000;  // over 100.0 km
inline constexpr std::int16_t OtherLineReachKm10 = 500;  // 50.0 km or less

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

// The zone distance rule on the two ends' reference points as they stand:
// the names it gives, and the centre distance written over `distance` when
// it gives any.
[[gnu::always_inline]] inline ZoneNaming zoneDistanceRule(const SegmentEnd& start, const SegmentEnd& end,
                                                          std::int16_t& distance) {
  if (foundSum(start, end) == 0) return ZoneNaming::None;
  std::int16_t centreDistance = int16::distance<site::ZoneSetUp>(end.refKm, start.refKm);
  ZoneNaming naming = zoneNaming(centreDistance, kindsOf(start, end));
  if (naming != ZoneNaming::None) distance = centreDistance;
  return naming;
}

}  // namespace city_zones

}  // namespace mizor
