// The era's published checks (tests/fare/era_checks/published_<era>.tsv) put
// to the dialogue's split search: each check is the through fare of a
// journey of its distance on a line that the table it names prices, or
// between the two stations of its special section.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "route/line_data.hpp"
#include "route/route.hpp"
#include "split/era_under_test.hpp"
#include "split/split_search.hpp"
#include "support/era_checks.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::sj;

using Check = test::EraCheck;

// The through fare the dialogue's search gives on one line from its first
// station to its last.
int throughOnLine(const LineData& line, const test::PricedIn& era) {
  Route route;
  route.setLine(1, line);
  int last = line.stationCount();
  route.placeEnds(1, last);
  StationQuery query{line.station(1).name,   line.station(last).name, 1, line.station(1).km10, last,
                     line.station(last).km10};
  SplitResult result = searchSingleLineSplits(route, query, era.rules, era.tariff);
  EXPECT_EQ(result.stage, SearchStage::Done);
  return result.through.fare;
}

// The through fare from the first station of `line1` over the junction to
// the last of `line2`, the junction the last station of line 1 and the first of line 2.
int throughOverJunction(const LineData& line1, const LineData& line2, const test::PricedIn& era) {
  Route route;
  route.setLine(1, line1);
  route.setLine(2, line2);
  route.setJunction(1, line1.stationCount());
  route.setJunction(2, 1);
  route.placeEnds(1, line2.stationCount());
  StationQuery query{line1.station(1).name, line2.station(line2.stationCount()).name, 1, routeKm10(route, 1, 1),
                     line2.stationCount(),  routeKm10(route, 2, line2.stationCount())};
  SplitResult result = searchTwoLineSplits(route, query, era.rules, era.tariff);
  EXPECT_EQ(result.stage, SearchStage::Done);
  return result.through.fare;
}

LineData lineOf(const std::string& name, const char* kind, std::vector<StationRow> stations) {
  LineData line(sj(name), sj(kind), std::move(stations));
  line.lineName = sj(name);
  return line;
}

std::int16_t km10Of(const Check& check) { return static_cast<std::int16_t>(std::stoi(check.where)); }

// Two stations of the era's train zone of `area` that form no special section.
std::pair<std::string, std::string> trainZonePair(const Tariff& tariff, FareArea area, const RuleTables& rules) {
  auto stations = tariff.trainZoneStations(area);
  for (std::size_t i = 1; i < stations.size(); ++i) {
    if (!rules.specialSectionFare(stations[0], stations[i])) return {stations[0], stations[i]};
  }
  ADD_FAILURE() << "no pair of train-zone stations outside the special sections";
  return {};
}

// The through fare of `check` as the dialogue prices its journey, or -1
// when no journey is built for its table.
int dialogueFare(const Check& check, const Tariff& tariff, const test::PricedIn& era) {
  const std::string& t = check.table;
  if (t == "trunk") return throughOnLine(lineOf("本線", "幹線", {{sj("甲"), 0}, {sj("乙"), km10Of(check)}}), era);
  if (t == "local") return throughOnLine(lineOf("支線", "地交線", {{sj("甲"), 0}, {sj("乙"), km10Of(check)}}), era);
  if (t == "jr_kyushu_trunk") {
    return throughOnLine(lineOf("鹿児島", "幹線", {{sj("甲"), 0}, {sj("乙"), km10Of(check)}}), era);
  }
  if (t == "jr_kyushu_addition") {
    // 10.0 km on a common line, then the check's km inside JR Kyushu: the
    // common table on the whole distance plus the addition.
    const std::int16_t inside = km10Of(check);
    int common = throughOnLine(
        lineOf("本線", "幹線", {{sj("甲"), 0}, {sj("乙"), static_cast<std::int16_t>(100 + inside)}}), era);
    int over = throughOverJunction(lineOf("本線", "幹線", {{sj("甲"), 0}, {sj("門司"), 100}}),
                                   lineOf("鹿児島", "幹線", {{sj("門司"), 0}, {sj("乙"), inside}}), era);
    return over - common;
  }
  // JR East's own tables from 2026-03: a line its company parts name wholly.
  if (t == "jr_east_trunk")
    return throughOnLine(lineOf("山手", "幹線", {{sj("甲"), 0}, {sj("乙"), km10Of(check)}}), era);
  if (t == "jr_east_local")
    return throughOnLine(lineOf("八高", "地交線", {{sj("甲"), 0}, {sj("乙"), km10Of(check)}}), era);
  if (t == "jr_east_addition") {
    const std::int16_t inside = km10Of(check);
    int common = throughOnLine(
        lineOf("本線", "幹線", {{sj("甲"), 0}, {sj("乙"), static_cast<std::int16_t>(100 + inside)}}), era);
    int over = throughOverJunction(lineOf("本線", "幹線", {{sj("甲"), 0}, {sj("熱海"), 100}}),
                                   lineOf("山手", "幹線", {{sj("熱海"), 0}, {sj("乙"), inside}}), era);
    return over - common;
  }
  for (FareArea area : {FareArea::Tokyo, FareArea::Osaka}) {
    const bool tokyo = area == FareArea::Tokyo;
    if (t != (tokyo ? "tokyo_train_zone" : "osaka_train_zone")) continue;
    auto [a, b] = trainZonePair(tariff, area, era.rules);
    return throughOnLine(lineOf("本線", "幹線", {{a, 0}, {b, km10Of(check)}}), era);
  }
  if (t == "section") {
    const std::size_t blank = check.where.find(' ');
    return throughOnLine(
        lineOf("本線", "幹線", {{sj(check.where.substr(0, blank)), 0}, {sj(check.where.substr(blank + 1)), 100}}), era);
  }
  return -1;  // the loop tables: their zones come from the city zones of the rule files
}

class PublishedFares : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Eras, PublishedFares, ::testing::ValuesIn([] {
                           std::vector<std::string> eras = test::erasUnderTest();
                           eras.erase(eras.begin());  // the built-in era publishes no checks
                           return eras;
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& era) { return test::eraTestName(era.param); });

TEST_P(PublishedFares, TheDialoguesThroughFareIsEachCheck) {
  const Tariff& tariff = test::bundledEra(GetParam());
  const test::PricedIn era = test::pricedIn(tariff, RuleTables());
  const std::string path =
      std::string(std::getenv("MIZOR_TEST_DATA")) + "/fare/era_checks/published_" + GetParam() + ".tsv";
  const std::vector<Check> checks = test::eraChecksOf(path);
  ASSERT_FALSE(checks.empty()) << path;
  int put = 0, loops = 0;
  for (const Check& check : checks) {
    SCOPED_TRACE(check.name + " on " + check.table + " at " + check.where);
    int fare = dialogueFare(check, tariff, era);
    if (fare < 0) {
      loops += check.table == "tokyo_loop" || check.table == "osaka_loop";
      continue;
    }
    ++put;
    EXPECT_EQ(fare, check.fare);
  }
  EXPECT_GT(put, (static_cast<int>(checks.size()) - loops) * 3 / 4);
}

}  // namespace
}  // namespace mizor
