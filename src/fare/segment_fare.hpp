// One ticket being priced: the record that the split search fills, the zone
// set-up rewrites and the fare look-up completes.
#pragma once

#include <cstdint>
#include <string>

#include "fare/rule_tables.hpp"
#include "route/station_index.hpp"

namespace mizor {

// The rule that priced a ticket.
enum class FareRule : std::uint8_t {
  Ordinary = 0,            // the trunk or the local table
  SpecialSectionRule = 1,  // the fixed fare of a special section
  TrainZoneRule = 2,       // the train-zone table
  LoopTableRule = 3,       // the loop table
};

// Codes of zoneFound: where the end's zone centre was found.
inline constexpr std::int16_t CentreNotFound = 0;
inline constexpr std::int16_t CentreOnOwnLine = 1;
inline constexpr std::int16_t CentreOnOtherLine = -4;

// zoneKind holds the codes of CityZone::kind: PlainZone, TokyoZone, OsakaZone.

// An end of a ticket. It is priced on what its station's facts say, or, once
// a zone rule renamed it, on the facts its zone's name has in the tables.
struct SegmentEnd {
  const StationRow* station = nullptr;  // the station at this end
  const ZoneCentre* centre = nullptr;   // the zone's centre (in the rule tables), once the zone is taken
  StationFacts facts;                   // what the rule tables say of the station
  std::int16_t refKm = 0;               // stored km10 of the station, or of its zone centre once found
  std::int16_t zoneFound = CentreNotFound;
  std::int16_t zoneKind = PlainZone;
  bool renamed = false;  // in and out: ticketed under its zone's name, not its station's

  bool operator==(const SegmentEnd&) const = default;
};

struct SegmentFare {
  std::int16_t distance = 0;  // in: km10 the caller computed; out: the km10 priced
  SegmentEnd start;           // the end nearer the journey's departure
  SegmentEnd end;
  bool zoneApplied = false;            // out: a zone rule replaced the names and the distance
  bool innerYamanote = false;          // out: the names it wrote are "山手線内" (else city-zone names)
  std::int16_t fare = 0;               // out: yen
  FareRule rule = FareRule::Ordinary;  // out
};

}  // namespace mizor
