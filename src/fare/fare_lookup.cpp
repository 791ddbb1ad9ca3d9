#include "fare/fare_lookup.hpp"

#include "fare/city_zones.hpp"
#include "fare/fare_tables.hpp"

namespace mizor {

namespace {

constexpr std::int16_t SpecialRulesKm10 = 1400;    // 140.0 km, the train-zone table's last row
constexpr std::int16_t SpecialSectionKm10 = 1000;  // 100.0 km
constexpr std::int16_t LoopTableKm10 = 200;        // 20.0 km, the loop table's last row
constexpr int BothInTokyoZone = 2 * TokyoZone;
constexpr int BothInOsakaZone = 2 * OsakaZone;

// An end's id among the special sections' ends: its station's, or that of
// the zone name it was renamed to.
std::int16_t sectionEndOf(const SegmentFare& ticket, const SegmentEnd& end, const RuleTables& rules) {
  return end.renamed ? rules.sectionEndOf(ticketedName(ticket, end)) : end.facts.sectionEnd;
}

bool inTrainZone(const SegmentFare& ticket, const SegmentEnd& end, const RuleTables& rules) {
  return end.renamed ? rules.inTrainZone(ticketedName(ticket, end)) : end.facts.inTrainZone;
}

// The special rules; true when one of them priced the ticket.
bool applySpecialRules(SegmentFare& ticket, const RuleTables& rules) {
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
    ticket.fare = fareForDistance(loopFareTable, 1, ticket.distance);
    ticket.rule = FareRule::LoopTableRule;
    return true;
  }
  if (inTrainZone(ticket, ticket.start, rules) && inTrainZone(ticket, ticket.end, rules)) {
    ticket.fare = fareForDistance(trainZoneFareTable, 1, ticket.distance);
    ticket.rule = FareRule::TrainZoneRule;
    return true;
  }
  return false;
}

}  // namespace

void lookUpFare(SegmentFare& ticket, DistanceMode mode, const RuleTables& rules) {
  ticket.rule = FareRule::Ordinary;
  bool whollyTrunk = mode == DistanceMode::BothOperating || ticket.trunkSegment;
  if (ticket.distance <= SpecialRulesKm10 && whollyTrunk && applySpecialRules(ticket, rules)) return;
  bool local = ticket.localTable || mode == DistanceMode::BothLocal;
  ticket.fare = ordinaryFare(ticket.distance, local);
}

}  // namespace mizor
