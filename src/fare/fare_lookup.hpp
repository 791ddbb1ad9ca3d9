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

// The fare and the rule that priced a ticket.
struct FareOutcome {
  std::int16_t fare = 0;
  FareRule rule = FareRule::Ordinary;
};

namespace fare_lookup {

inline constexpr std::int16_t SpecialRulesKm10 = 1400;    // 140.0 km, the train-zone table's last row
inline constexpr std::int16_t SpecialSectionKm10 = 1000;  // 100.0 km
inline constexpr std::int16_t LoopTableKm10 = 200;        // 20.0 km, the loop table's last row
inline constexpr int BothInTokyoZone = 2 * TokyoZone;
inline constexpr int BothInOsakaZone = 2 * OsakaZone;

// An end's id among the special sections' ends, and whether it is in the
// train zone: its station's, or those of the zone's name it is ticketed
// under (`names.renamed(end)`, `names.zoneFacts(end)`).
template <typename Names>
inline std::int16_t sectionEndOf(const SegmentEnd& end, const Names& names) {
  return names.renamed(end) ? names.zoneFacts(end).sectionEnd : end.facts.sectionEnd;
}

template <typename Names>
inline bool inTrainZone(const SegmentEnd& end, const Names& names) {
  return names.renamed(end) ? names.zoneFacts(end).inTrainZone : end.facts.inTrainZone;
}

// The special rules on a ticket of `distance` (at most the special rules'
// 140.0 km, so the loop and train-zone tables hold every distance asked of
// them); true, with `out` written, when one of them priced it.
template <typename Names>
[[gnu::always_inline]] inline bool applySpecialRules(std::int16_t distance, const SegmentEnd& start,
                                                     const SegmentEnd& end, const Names& names,
                                                     const RuleTables& rules, FareOutcome& out) {
  if (distance <= SpecialSectionKm10) {
    if (auto fare = rules.specialSectionFare(sectionEndOf(start, names), sectionEndOf(end, names))) {
      out = FareOutcome{*fare, FareRule::SpecialSectionRule};
      return true;
    }
  }
  int kinds = start.zoneKind + end.zoneKind;
  if (distance <= LoopTableKm10 && (kinds == BothInTokyoZone || kinds == BothInOsakaZone)) {
    out = FareOutcome{loopFare(distance), FareRule::LoopTableRule};
    return true;
  }
  if (inTrainZone(start, names) && inTrainZone(end, names)) {
    out = FareOutcome{trainZoneFare(distance), FareRule::TrainZoneRule};
    return true;
  }
  return false;
}

// The facts of the zone name a renamed end takes: "山手線内", or its centre's city zone.
inline const ZoneNameFacts& zoneNameFacts(bool innerYamanote, const SegmentEnd& end, const RuleTables& rules) {
  return innerYamanote ? rules.innerYamanoteFacts() : end.centre->zoneFacts;
}

// The names of a SegmentFare's ends as its zone set-up wrote them.
struct WrittenNames {
  const SegmentFare& ticket;
  const RuleTables& rules;
  bool renamed(const SegmentEnd& end) const { return end.renamed; }
  const ZoneNameFacts& zoneFacts(const SegmentEnd& end) const {
    return zoneNameFacts(ticket.innerYamanote, end, rules);
  }
};

}  // namespace fare_lookup

// The fare look-up of a ticket of `distance` between `start` and `end`, the
// special rules tried when it lies wholly on trunk lines, else (or when none
// prices it) the ordinary table, the local one when `local`. Throws
// DistanceBeyondTable when that table refuses the distance.
template <typename Names>
[[gnu::always_inline]] inline FareOutcome fareOf(std::int16_t distance, bool whollyTrunk, bool local,
                                                 const SegmentEnd& start, const SegmentEnd& end, const Names& names,
                                                 const RuleTables& rules) {
  using namespace fare_lookup;
  FareOutcome out;
  if (distance <= SpecialRulesKm10 && whollyTrunk && applySpecialRules(distance, start, end, names, rules, out)) {
    return out;
  }
  return FareOutcome{ordinaryFare(distance, local), FareRule::Ordinary};
}

// Writes `fare` and `rule` of the ticket and nothing else. Throws
// DistanceBeyondTable when the ordinary table refuses the distance.
inline void lookUpFare(SegmentFare& ticket, DistanceMode mode, const RuleTables& rules) {
  bool whollyTrunk = mode == DistanceMode::BothOperating || ticket.trunkSegment;
  bool local = ticket.localTable || mode == DistanceMode::BothLocal;
  FareOutcome out = fareOf(ticket.distance, whollyTrunk, local, ticket.start, ticket.end,
                           fare_lookup::WrittenNames{ticket, rules}, rules);
  ticket.fare = out.fare;
  ticket.rule = out.rule;
}

}  // namespace mizor
