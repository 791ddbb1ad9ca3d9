// What the rule tables say of a line's stations, looked up once (LineFacts):
// the first rows of each name and the first station of each zone centre, the
// same answers as looking each name up.
#include "fare/line_facts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "fare/city_zones.hpp"
#include "fare/rule_tables.hpp"
#include "route/line_data.hpp"
#include "support/seeded_random.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::sj;

// 東京 twice, 品川 and 横浜; 大阪 appears only as a zone value.
LineData makeLine() {
  return LineData("L", sj("幹線"), {{sj("品川"), 0}, {sj("東京"), 68}, {sj("横浜"), 200}, {sj("東京"), 300}});
}

// Every kind of row, first rows before later ones of the same key.
RuleTables makeRules() {
  RuleTables rules;
  rules.add(SpecialSection{sj("横浜"), sj("品川"), 300});
  rules.add(SpecialSection{sj("品川"), sj("横浜"), 900});  // the same pair again: the first row's fare stands
  rules.add(SpecialSection{sj("東京"), sj("東京"), 150});
  rules.add(CityZone{sj("品川"), sj("山手線")});
  rules.add(CityZone{sj("品川"), sj("大阪")});  // a later row of 品川: not its zone
  rules.add(CityZone{sj("横浜"), sj("環状線")});
  rules.add(CityZone{sj("東京"), sj("東京")});
  rules.add(TrainZoneStation{sj("横浜")});
  return rules;
}

// The facts of every station and centre, and each station as an end looked
// up on the line, compared with the answers by name.
void expectFactsByName(const LineFacts& facts, const LineData& line, const RuleTables& rules) {
  for (int n = 1; n <= line.stationCount(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(facts.facts()[n - 1], rules.factsOf(line.station(n).name));
    SegmentEnd byName;
    byName.station = &line.station(n);
    byName.refKm = byName.station->km10;
    byName.facts = rules.factsOf(byName.station->name);
    lookUpOneLine(byName, line, rules);
    EXPECT_TRUE(facts.ownEnd(n) == byName);
  }
  for (int centre = 1; centre <= rules.centreCount(); ++centre) {
    EXPECT_EQ(facts.centreStations()[centre - 1], line.find(rules.centre(centre).name));
  }
}

// The facts of the zone names (each centre's city zone, and 山手線内) are
// those of the names themselves, whatever order the rows came in: 小倉 and
// 北九州 share the zone name 北九州市内.
TEST(StationFacts, ZoneNamesKeepTheirFactsInAnyOrderOfRows) {
  enum Kind { Section, Zone, Train };
  const std::vector<std::pair<Kind, std::vector<std::string>>> rows = {
      {Section, {sj("北九州市内"), sj("福岡市内")}},
      {Section, {sj("山手線内"), sj("横浜")}},
      {Section, {sj("小倉"), sj("北九州市内")}},
      {Zone, {sj("戸畑"), sj("小倉")}},
      {Zone, {sj("八幡"), sj("北九州")}},
      {Zone, {sj("品川"), sj("山手線")}},
      {Zone, {sj("香椎"), sj("博多")}},
      {Train, {sj("北九州市内")}},
      {Train, {sj("山手線内")}},
      {Train, {sj("福岡市内")}},
  };
  std::vector<std::size_t> order(rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  for (unsigned seed = 1; seed <= 50; ++seed) {
    std::mt19937 random(seed);
    test::shuffle(order.begin(), order.end(), random);
    RuleTables rules;
    for (std::size_t i : order) {
      const auto& [kind, names] = rows[i];
      if (kind == Section) rules.add(SpecialSection{names[0], names[1], 500});
      if (kind == Zone) rules.add(CityZone{names[0], names[1]});
      if (kind == Train) rules.add(TrainZoneStation{names[0]});
    }
    SCOPED_TRACE(seed);
    ASSERT_EQ(rules.centreCount(), 4);
    for (int id = 1; id <= rules.centreCount(); ++id) {
      const ZoneCentre& centre = rules.centre(id);
      SCOPED_TRACE(test::utf8(centre.name));
      EXPECT_EQ(centre.zoneFacts.sectionEnd, rules.sectionEndOf(centre.zoneName));
      EXPECT_EQ(centre.zoneFacts.inTrainZone, rules.inTrainZone(centre.zoneName));
    }
    EXPECT_NE(rules.centre(rules.centreOf(sj("北九州"))).zoneFacts.sectionEnd, 0);
    EXPECT_EQ(rules.innerYamanoteFacts().sectionEnd, rules.sectionEndOf(sj("山手線内")));
    EXPECT_NE(rules.innerYamanoteFacts().sectionEnd, 0);
    EXPECT_TRUE(rules.innerYamanoteFacts().inTrainZone);
  }
}

TEST(StationFacts, ALineLookedUpKeepsTheFirstRowsAndTheFirstCentreStations) {
  const RuleTables rules = makeRules();
  LineData line = makeLine();
  const LineFacts facts(line, rules);
  auto factsOf = [&](int number) { return facts.facts()[number - 1]; };

  StationFacts shinagawa = factsOf(1);
  ASSERT_NE(shinagawa.zoneRow, 0);
  EXPECT_EQ(rules.cityZone(shinagawa.zoneRow).kind, TokyoZone);
  EXPECT_EQ(rules.centre(rules.cityZone(shinagawa.zoneRow).centre).name, sj("東京"));
  EXPECT_FALSE(shinagawa.inTrainZone);
  StationFacts yokohama = factsOf(3);
  EXPECT_EQ(rules.cityZone(yokohama.zoneRow).kind, OsakaZone);
  EXPECT_TRUE(yokohama.inTrainZone);
  EXPECT_EQ(rules.specialSectionFare(shinagawa.sectionEnd, yokohama.sectionEnd), 300);
  EXPECT_EQ(rules.specialSectionFare(yokohama.sectionEnd, shinagawa.sectionEnd), 300);
  StationFacts tokyo = factsOf(2);
  EXPECT_EQ(factsOf(4), tokyo);  // the same name, the same facts
  EXPECT_EQ(rules.specialSectionFare(tokyo.sectionEnd, tokyo.sectionEnd), 150);
  EXPECT_EQ(rules.specialSectionFare(tokyo.sectionEnd, yokohama.sectionEnd), std::nullopt);

  // Centres: 東京 (for 山手線 and for the zone 東京 alike), 大阪 and nothing else.
  ASSERT_EQ(rules.centreCount(), 2);
  int tokyoCentre = rules.centreOf(sj("東京"));
  EXPECT_EQ(rules.cityZone(tokyo.zoneRow).centre, tokyoCentre);
  EXPECT_EQ(rules.centre(tokyoCentre).zoneName, sj("東京都区内"));
  EXPECT_EQ(rules.centre(rules.centreOf(sj("大阪"))).zoneName, sj("大阪市内"));
  EXPECT_EQ(facts.centreStations()[tokyoCentre - 1], 2);  // the lower of the two
  EXPECT_EQ(facts.centreStations()[rules.centreOf(sj("大阪")) - 1], 0);
  expectFactsByName(facts, line, rules);
}

}  // namespace
}  // namespace mizor
