// The fare look-up of one ticket, after its zone set-up: the special rules in
// their order (special section, loop table, train zone), each up to its own
// distance limit and only for a ticket wholly on trunk lines, and otherwise
// the trunk or the local table.
#pragma once

#include "fare/city_zones.hpp"
#include "fare/fare_tables.hpp"
#include "fare/segment_fare.hpp"
#include "route/route.hpp"
#include "route/rule_tables.hpp"

namespace mizor {

namespace fare_lookup {

inline constexpr std::int16_t SpecialRulesKm10 = 1400;    // 140.0 km, the train-zone table's last row
inline constexpr std::int16_t SpecialSectionKm10 = 1000;  // 100.0 km
inline constexpr std::int16_t LoopTableKm10 = 200;        // 20.0 km, the loop table's last row
inline constexpr int BothInTokyoZone = 2 * TokyoZone;
inline constexpr int BothInOsakaZone = 2 * OsakaZone;

// An end's id among the special sections' ends: its station's, or that of
// the zone name it was renamed to.
inline std::int16_t sectionEndOf(const SegmentFare& ticket, const SegmentEnd& end, const RuleTables& rules) {
  return end.renamed ? rules.sectionEndOf(ticketedName(ticket, end)) : end.facts.sectionEnd;
}

inline bool inTrainZone(const SegmentFare& ticket, const SegmentEnd& end, const RuleTables& rules) {
  return end.renamed ? rules.inTrainZone(ticketedName(ticket, end)) : end.facts.inTrainZone;
}

// The special rules; true when one of them priced the ticket.
inline bool applySpecialRules(SegmentFare& ticket, const RuleTables& rules) {
  // Within the special rules' 140.0 km, so the loop and train-zone tables
  // hold every distance asked of them.
  if (ticket.distance <= SpecialSectionKm10) {
    if (auto fare = rules.specialSectionFare(sectionEndOf(ticket, ticket.start, rules),
                                             sectionEndOf(ticket, ticket.end, rules))) {
      ticket.fare = *fare;
      ticket.rule = FareRule::SpecialSectionRule;
      return true;
    }
  }
  int kinds = ticket.start.zoneKind + ticket.end.zoneKind;
  if (ticket.distance <= LoopTableKm10 && (kinds == BothInTokyoZone || kinds == BothInOsakaZone)) {
    ticket.fare = loopFare(ticket.distance);
    ticket.rule = FareRule::LoopTableRule;
    return true;
  }
  if (inTrainZone(ticket, ticket.start, rules) && inTrainZone(ticket, ticket.end, rules)) {
    ticket.fare = trainZoneFare(ticket.distance);
    ticket.rule = FareRule::TrainZoneRule;
    return true;
  }
  return false;
}

}  // namespace fare_lookup

// Writes `fare` and `rule` of the ticket and nothing else. Throws
// DistanceBeyondTable when the ordinary table refuses the distance.
inline void lookUpFare(SegmentFare& ticket, DistanceMode mode, const RuleTables& rules) {
  using namespace fare_lookup;
  ticket.rule = FareRule::Ordinary;
  bool whollyTrunk = mode == DistanceMode::BothOperating || ticket.trunkSegment;
  if (ticket.distance <= SpecialRulesKm10 && whollyTrunk && applySpecialRules(ticket, rules)) return;
  bool local = ticket.localTable || mode == DistanceMode::BothLocal;
  ticket.fare = ordinaryFare(ticket.distance, local);
}

}  // namespace mizor
