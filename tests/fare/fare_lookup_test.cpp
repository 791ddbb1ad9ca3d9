#include "fare/fare_lookup.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>

#include "fare/fare_tables.hpp"
#include "fare/ticket_fare.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

// Special sections: 仙台-松島 twice (the earlier row written the other way
// round), 東京-品川, whose ends are also in the train zone, and one keyed by a
// zone name, 東京都区内-横浜; the train zone lists the zone name 山手線内 too.
// 新橋 lies in the zone of 東京, whose city zone is 東京都区内.
RuleTables makeRules() {
  RuleTables rules;
  rules.add(SpecialSection{test::sj("松島"), test::sj("仙台"), 2000});
  rules.add(SpecialSection{test::sj("仙台"), test::sj("松島"), 900});
  rules.add(SpecialSection{test::sj("東京"), test::sj("品川"), 300});
  rules.add(SpecialSection{test::sj("東京都区内"), test::sj("横浜"), 500});
  rules.add(CityZone{test::sj("新橋"), test::sj("山手線")});
  for (const char* station : {"東京", "品川", "新橋", "上野", "千葉", "山手線内"}) {
    rules.add(TrainZoneStation{test::sj(station)});
  }
  return rules;
}

// A station row that lives as long as the test program.
const StationRow* lastingRow(const std::string& name) {
  static std::deque<StationRow> rows;
  return &rows.emplace_back(StationRow{name, 0});
}

// A zone centre outside any table, named in UTF-8.
const ZoneCentre* lastingCentre(const char* name) {
  static std::deque<ZoneCentre> centres;
  std::string centre = test::sj(name);
  return &centres.emplace_back(ZoneCentre{0, centre, cityZoneName(centre)});
}

// An end at a station of this name, with the facts the tables give the name
// and its zone centre as the tables hold it (else one outside them).
SegmentEnd stationEnd(const RuleTables& rules, const char* name, std::int16_t refKm, std::int16_t found,
                      std::int16_t kind, const char* centre) {
  SegmentEnd end;
  end.station = lastingRow(test::sj(name));
  end.facts = rules.factsOf(end.station->name);
  end.refKm = refKm;
  end.zoneFound = found;
  end.zoneKind = kind;
  int id = rules.centreOf(test::sj(centre));
  end.centre = id != 0 ? &rules.centre(id) : lastingCentre(centre);
  return end;
}

constexpr DistanceMode Operating = DistanceMode::BothOperating;
constexpr DistanceMode Line1Local = DistanceMode::Line1Converted;
constexpr DistanceMode Line2Local = DistanceMode::Line2Converted;
constexpr DistanceMode BothLocal = DistanceMode::BothLocal;

constexpr FareRule Ordinary = FareRule::Ordinary;
constexpr FareRule Special = FareRule::SpecialSectionRule;
constexpr FareRule TrainZone = FareRule::TrainZoneRule;
constexpr FareRule Loop = FareRule::LoopTableRule;

struct LookupCase {
  const char* rule;
  DistanceMode mode;
  const char* start;
  std::int16_t startKind;
  const char* end;
  std::int16_t endKind;
  std::int16_t distance;
  bool localTable;
  bool trunkSegment;
  std::int16_t fare;
  FareRule priced;
};

// A case's basis as a two-line route of its mode gives it: the special rules
// on a route of trunk lines or on the trunk line of a mixed route, the local
// table on its local line or on a route of local lines.
bool whollyTrunkOf(DistanceMode mode, bool trunkSegment) { return mode == Operating || trunkSegment; }
bool localTableOf(DistanceMode mode, bool localTable) { return localTable || mode == BothLocal; }

// A ticket as a zone set-up leaves it, with every field set to something of
// its own so that a stray write shows.
SegmentFare makeTicket(const LookupCase& c, const RuleTables& rules) {
  SegmentFare ticket;
  ticket.distance = c.distance;
  ticket.start = stationEnd(rules, c.start, 123, 1, c.startKind, "東京");
  ticket.end = stationEnd(rules, c.end, 456, -4, c.endKind, "大阪");
  ticket.zoneApplied = true;
  ticket.fare = -1;
  // A rule other than the expected one, so that a missing write shows.
  ticket.rule = c.priced == Ordinary ? Loop : Ordinary;
  return ticket;
}

void expectSameEnd(const SegmentEnd& actual, const SegmentEnd& expected) {
  EXPECT_EQ(actual.station, expected.station);
  EXPECT_EQ(actual.facts, expected.facts);
  EXPECT_EQ(actual.renamed, expected.renamed);
  EXPECT_EQ(actual.refKm, expected.refKm);
  EXPECT_EQ(actual.zoneFound, expected.zoneFound);
  EXPECT_EQ(actual.zoneKind, expected.zoneKind);
  EXPECT_EQ(actual.centre, expected.centre);
}

void expectSameTicket(const SegmentFare& actual, const SegmentFare& expected) {
  EXPECT_EQ(actual.distance, expected.distance);
  expectSameEnd(actual.start, expected.start);
  expectSameEnd(actual.end, expected.end);
  EXPECT_EQ(actual.zoneApplied, expected.zoneApplied);
  EXPECT_EQ(actual.fare, expected.fare);
  EXPECT_EQ(actual.rule, expected.rule);
}

// Each row: the fare and rule written, and every other field of the record
// as it was (a special rule keeps the distance).
// The one fare look-up (ticketFare) on a ticket whose zone set-up is
// written on it, its basis given by `whollyTrunk` and `localTable`; the
// fare and the rule written on it when priced.
PricedFare lookUpFare(SegmentFare& ticket, bool whollyTrunk, bool localTable, const RuleTables& rules) {
  TicketBasis basis;
  basis.whollyTrunk = whollyTrunk;
  basis.localTable = localTable;
  FareBasis question{basis, ticket.distance, ticket.distance, ticket.zoneApplied, nullptr};
  PricedFare priced = ticketFare(question, ticket.start, ticket.end, fare_lookup::WrittenNames{ticket, rules}, rules,
                                 Tariff::builtIn());
  if (priced.priced()) {
    ticket.fare = priced.outcome.fare;
    ticket.rule = priced.outcome.rule;
  }
  return priced;
}

TEST(LookUpFare, RulesInTheirOrder) {
  const LookupCase cases[] = {
      // Special section, up to 1000.
      {"special section at 1000: the earlier row, written the other way round, wins; dearer than trunk 1590", Operating,
       "仙台", 0, "松島", 0, 1000, false, false, 2000, Special},
      {"special section found from either end", Operating, "松島", 0, "仙台", 0, 1000, false, false, 2000, Special},
      {"special section not at 1001: trunk", Operating, "仙台", 0, "松島", 0, 1001, false, false, 1850, Ordinary},
      {"special section not at 1001: the train zone is tried next", Operating, "東京", 0, "品川", 0, 1001, false, false,
       1750, TrainZone},
      // Loop table, up to 200, kind sums 2 and -8.
      {"loop table at 200, both Tokyo kinds", Operating, "神田", 1, "有楽町", 1, 200, false, false, 250, Loop},
      {"loop table at 200, both Osaka kinds", Operating, "天満", -4, "京橋", -4, 200, false, false, 250, Loop},
      {"loop table not at 201: trunk", Operating, "神田", 1, "有楽町", 1, 201, false, false, 390, Ordinary},
      {"loop table not at 201: the train zone is tried next", Operating, "新橋", 1, "上野", 1, 201, false, false, 370,
       TrainZone},
      {"no loop table for Tokyo with Osaka (sum -3)", Operating, "神田", 1, "天満", -4, 100, false, false, 190,
       Ordinary},
      {"no loop table for one Tokyo end", Operating, "神田", 1, "横浜", 0, 100, false, false, 190, Ordinary},
      {"no loop table for one Osaka end", Operating, "天満", -4, "横浜", 0, 100, false, false, 190, Ordinary},
      // Train zone, up to 1400, both ends listed.
      {"train zone at 1400: 2060 (trunk 2160)", Operating, "新橋", 0, "千葉", 0, 1400, false, false, 2060, TrainZone},
      {"train zone not at 1401: trunk", Operating, "新橋", 0, "千葉", 0, 1401, false, false, 2470, Ordinary},
      {"train zone needs both ends listed", Operating, "新橋", 0, "横浜", 0, 150, false, false, 230, Ordinary},
      // One pair that every special rule could price, at 150.
      {"precedence: special section before loop table and train zone", Operating, "東京", 1, "品川", 1, 150, false,
       false, 300, Special},
      {"precedence: without a special section, loop table before train zone", Operating, "新橋", 1, "上野", 1, 150,
       false, false, 190, Loop},
      {"precedence: without the Tokyo kinds, train zone", Operating, "新橋", 0, "上野", 0, 150, false, false, 210,
       TrainZone},
      // Which tickets may have a special rule, and which table prices the rest.
      {"line 1 converted, ticket on the trunk line: special section", Line1Local, "東京", 0, "品川", 0, 150, false,
       true, 300, Special},
      {"line 1 converted, ticket on the local line: local table", Line1Local, "東京", 0, "品川", 0, 100, true, false,
       200, Ordinary},
      {"line 1 converted, ticket over the junction: trunk table", Line1Local, "東京", 0, "品川", 0, 100, false, false,
       190, Ordinary},
      {"line 2 converted, ticket over the junction: no loop table", Line2Local, "新橋", 1, "上野", 1, 100, false, false,
       190, Ordinary},
      {"line 2 converted, ticket on the trunk line: train zone", Line2Local, "新橋", 0, "千葉", 0, 1000, false, true,
       1500, TrainZone},
      {"both local: local table with localTable 0, no special section", BothLocal, "東京", 0, "品川", 0, 100, false,
       false, 200, Ordinary},
      {"both local: local table, no loop table", BothLocal, "新橋", 1, "上野", 1, 1000, false, false, 1760, Ordinary},
      {"localTable 1: local table", Operating, "横浜", 0, "大船", 0, 1000, true, false, 1760, Ordinary},
  };
  const RuleTables rules = makeRules();
  for (const LookupCase& c : cases) {
    SCOPED_TRACE(c.rule);
    SegmentFare ticket = makeTicket(c, rules);
    SegmentFare expected = ticket;
    expected.fare = c.fare;
    expected.rule = c.priced;
    lookUpFare(ticket, whollyTrunkOf(c.mode, c.trunkSegment), localTableOf(c.mode, c.localTable), rules);
    expectSameTicket(ticket, expected);
  }
}

// An end renamed by a zone rule is looked up by its zone's name, not by its
// station's: the name "東京都区内" or "山手線内" keys its special sections and
// its place in the train zone.
TEST(LookUpFare, RenamedEndsGoByTheirZoneNames) {
  const struct {
    const char* rule;
    const char* start;
    bool startRenamed;
    bool innerYamanote;
    const char* end;
    std::int16_t distance;
    std::int16_t fare;
    FareRule priced;
  } cases[] = {
      {"東京 renamed 東京都区内 has the zone name's section to 横浜", "東京", true, false, "横浜", 1000, 500, Special},
      {"東京 as itself has none to 横浜", "東京", false, false, "横浜", 1000, 1590, Ordinary},
      {"東京 renamed loses its own section to 品川 and its train zone", "東京", true, false, "品川", 150, 230,
       Ordinary},
      {"東京 as itself keeps its section to 品川", "東京", false, false, "品川", 150, 300, Special},
      {"renamed 山手線内 is in the train zone by that name", "横浜", true, true, "千葉", 1000, 1500, TrainZone},
      {"横浜 as itself is not in the train zone", "横浜", false, false, "千葉", 1000, 1590, Ordinary},
  };
  const RuleTables rules = makeRules();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    SegmentFare ticket;
    ticket.distance = c.distance;
    ticket.start = stationEnd(rules, c.start, 0, 1, 0, "東京");
    ticket.start.renamed = c.startRenamed;
    ticket.end = stationEnd(rules, c.end, 0, 0, 0, "");
    ticket.zoneApplied = c.startRenamed;
    ticket.innerYamanote = c.innerYamanote;
    lookUpFare(ticket, true, false, rules);
    EXPECT_EQ(ticket.fare, c.fare);
    EXPECT_EQ(ticket.rule, c.priced);
  }
}

TEST(LookUpFare, DistanceBeyondTheChosenTable) {
  const struct {
    const char* rule;
    DistanceMode mode;
    bool localTable;
    std::int16_t distance;
  } cases[] = {
      {"trunk table over 32400", Operating, false, 32401},
      {"local table over 12000 (localTable 1)", Line1Local, true, 12001},
      {"local table over 12000 (both local)", BothLocal, false, 12001},
  };
  const RuleTables rules = makeRules();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    SegmentFare ticket;
    ticket.distance = c.distance;
    ticket.start = stationEnd(rules, "仙台", 0, 0, 0, "");
    ticket.end = stationEnd(rules, "松島", 0, 0, 0, "");
    EXPECT_EQ(lookUpFare(ticket, whollyTrunkOf(c.mode, false), localTableOf(c.mode, c.localTable), rules).refusal,
              FareRefusal::BeyondTable);
  }
}

}  // namespace
}  // namespace mizor
