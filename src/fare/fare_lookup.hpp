// The special rules of a ticket's fare look-up (ticket_fare.hpp), after its
// zone set-up: in their order (special section, loop table, train zone),
// each up to its own distance limit and only for a ticket wholly on trunk
// lines.
#pragma once

#include "fare/city_zones.hpp"
#include "fare/fare_tables.hpp"
#include "fare/rule_tables.hpp"
#include "fare/segment_fare.hpp"
#include "fare/tariff.hpp"
#include "route/route.hpp"

namespace mizor {

// The fare and the rule that priced a ticket.
struct FareOutcome {
  std::int16_t fare = 0;
  FareRule rule = FareRule::Ordinary;
};

namespace fare_lookup {

inline constexpr std::int16_t SpecialSectionKm10 = 1000;  // 100.0 km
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

// The city area whose train zone lists an end (meaningful when inTrainZone).
template <typename Names>
inline FareArea trainZoneAreaOf(const SegmentEnd& end, const Names& names) {
  return static_cast<FareArea>(names.renamed(end) ? names.zoneFacts(end).trainZoneArea : end.facts.trainZoneArea);
}

// The special rules on a ticket of `distance`, each up to the last row of its
// table in `tariff` (the built-in era: the loop table to 20.0 km, the train
// zone to 140.0 km): a special section up to 100.0 km, the loop table of the
// area whose loop zone holds both ends, the train-zone table of the area
// whose train zone lists both. True, with `out` written, when one priced it.
template <typename Names>
[[gnu::always_inline]] inline bool applySpecialRules(std::int16_t distance, const SegmentEnd& start,
                                                     const SegmentEnd& end, const Names& names, const RuleTables& rules,
                                                     const Tariff& tariff, FareOutcome& out) {
  if (distance <= SpecialSectionKm10) {
    if (auto fare = rules.specialSectionFare(sectionEndOf(start, names), sectionEndOf(end, names))) {
      out = FareOutcome{*fare, FareRule::SpecialSectionRule};
      return true;
    }
  }
  int kinds = start.zoneKind + end.zoneKind;
  if (kinds == BothInTokyoZone || kinds == BothInOsakaZone) {
    FareArea area = kinds == BothInTokyoZone ? FareArea::Tokyo : FareArea::Osaka;
    if (distance <= tariff.loopLimitKm10(area)) {
      out = FareOutcome{tariff.table(loopTableOf(area)).fareAt(distance), FareRule::LoopTableRule};
      return true;
    }
  }
  if (inTrainZone(start, names) && inTrainZone(end, names)) {
    FareArea area = trainZoneAreaOf(start, names);
    if (area == trainZoneAreaOf(end, names) && distance <= tariff.trainZoneLimitKm10(area)) {
      out = FareOutcome{tariff.table(trainZoneTableOf(area)).fareAt(distance), FareRule::TrainZoneRule};
      return true;
    }
  }
  return false;
}

// The special rules on a ticket wholly on trunk lines within their reach
// (Tariff::specialRulesLimitKm10); true, with `out` written, when one priced it.
template <typename Names>
[[gnu::always_inline]] inline bool specialFare(std::int16_t distance, bool whollyTrunk, const SegmentEnd& start,
                                               const SegmentEnd& end, const Names& names, const RuleTables& rules,
                                               const Tariff& tariff, FareOutcome& out) {
  return distance <= tariff.specialRulesLimitKm10() && whollyTrunk &&
         applySpecialRules(distance, start, end, names, rules, tariff, out);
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

// The names a zone naming gives a ticket's ends, decided before the ends
// are written (a ticket priced without a SegmentFare of its own).
struct NamedBy {
  city_zones::ZoneNaming naming;
  const RuleTables& rules;
  bool renamed(const SegmentEnd& end) const { return city_zones::renamedBy(naming, end); }
  const ZoneNameFacts& zoneFacts(const SegmentEnd& end) const {
    return zoneNameFacts(naming == city_zones::ZoneNaming::InnerYamanote, end, rules);
  }
};

}  // namespace fare_lookup

}  // namespace mizor
