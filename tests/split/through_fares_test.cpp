// The dialogue's through fare against the command line's on the bundled
// data (data/, every line): every journey the dialogue can be asked, on every
// line alone (both ways) and every pair of lines at every junction (both ways
// round), in every era, costs as its through ticket exactly what the ticket
// bought standing alone on the same legs costs (`mizor split`'s through
// fare). Only the through ticket is compared: a split's tickets may differ,
// as the dialogue carries the through ticket's zone halves over to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fare/line_facts.hpp"
#include "fare/rule_tables.hpp"
#include "files/file_input.hpp"
#include "route/junction.hpp"
#include "route/line_data.hpp"
#include "route/stations.hpp"
#include "split/cheapest.hpp"
#include "split/era_under_test.hpp"
#include "split/route_orders.hpp"
#include "split/route_pricing.hpp"
#include "split/split_search.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

namespace fs = std::filesystem;

struct BundledData {
  RuleTables rules;
  std::map<std::string, LineData> lines;  // by typed name (UTF-8)
};

const BundledData& bundledData() {
  static const BundledData data = [] {
    BundledData loaded;
    FileInput files(MIZOR_BUNDLED_DATA);
    loadRuleFiles(files, loaded.rules);
    for (const auto& entry : fs::directory_iterator(MIZOR_BUNDLED_DATA)) {
      if (entry.path().extension() != ".DAT") continue;
      std::string name = entry.path().stem().string();
      LineData line;
      loadLineFile(files, test::sj(name), line);
      line.lineName = test::sj(name);
      loaded.lines.emplace(name, std::move(line));
    }
    return loaded;
  }();
  return data;
}

struct Tally {
  int journeys = 0;
  std::vector<std::string> differences;  // UTF-8, each journey and both fares
};

const StationRow& rowAt(const Route& route, int position) { return route.station(route.stopAt(position)); }

// The dialogue asks only for a station's first place on its line, and never the junction.
bool askable(const Route& route, RouteStop s) {
  const LineData& line = route.line(s.leg + 1);
  bool junction = !route.lineAlone() && s.station == route.junction(s.leg + 1);
  return !junction && line.find(line.station(s.station).name) == s.station;
}

std::string outcomeOf(const SplitResult& dialogue) {
  if (dialogue.stage == SearchStage::Done) return std::to_string(dialogue.through.fare);
  return "no answer (stage " + std::to_string(static_cast<int>(dialogue.stage)) + ")";
}

std::string outcomeOf(StandAlonePrice price) {
  return price.forSale() ? std::to_string(price.fare()) : "no answer (not for sale)";
}

// Every journey the dialogue can ask along `order` (a whole route, its ends
// placed) from one of its stops to a later one: the dialogue's through fare
// (`ask`, on the question's route; nothing for a journey it does not ask)
// against that of the stand-alone ticket on the same legs, priced as the
// command line prices its routes (the lines' kinds taken from the legs). A
// journey neither prices (beyond the tables, an overflow) agrees.
template <typename Ask>
void compareOrder(Tally& tally, const Route& order, const test::PricedIn& era, Ask ask) {
  const RoutePricer standAlone(order, era.rules, era.tariff);
  // The lines' facts looked up once, as the dialogue looks them up.
  RouteFacts facts{LineFacts(order.line(1), era.rules), LineFacts()};
  if (!order.lineAlone()) facts.line2 = LineFacts(order.line(2), era.rules);
  for (int d = 0; d < order.stopCount(); ++d) {
    RouteStop from = order.stopAt(d);
    if (!askable(order, from)) continue;
    for (int a = d + 1; a < order.stopCount(); ++a) {
      RouteStop to = order.stopAt(a);
      if (!askable(order, to)) continue;
      Route question = order;
      question.placeEnds(from.station, to.station);
      std::optional<SplitResult> dialogue = ask(question, from, to, facts);
      if (!dialogue) continue;
      ++tally.journeys;
      std::string shown = outcomeOf(*dialogue);
      std::string alone;
      try {
        alone = outcomeOf(standAlone.price(d, a));
      } catch (const RunTimeError& error) {
        alone = "no answer (error " + std::to_string(error.number()) + ")";
      }
      bool bothRefused = shown.starts_with("no answer") && alone.starts_with("no answer");
      if (shown == alone || bothRefused) continue;
      tally.differences.push_back(test::utf8(question.line(1).lineName) + "/" + test::utf8(question.line(2).lineName) +
                                  " " + test::utf8(rowAt(question, 0).name) + "-" +
                                  test::utf8(rowAt(question, question.stopCount() - 1).name) + ": dialogue " + shown +
                                  ", stand-alone " + alone);
    }
  }
}

void compareSingleLine(Tally& tally, const LineData& line, const test::PricedIn& era) {
  Route forward;
  forward.setLine(1, line);
  forward = wholeRoute(forward);
  Route backward = forward;
  backward.placeEnds(line.stationCount(), 1);
  auto ask = [&](const Route& question, RouteStop from, RouteStop to,
                 const RouteFacts& facts) -> std::optional<SplitResult> {
    StationQuery query{line.station(from.station).name,
                       line.station(to.station).name,
                       from.station,
                       line.station(from.station).km10,
                       to.station,
                       line.station(to.station).km10};
    return searchSingleLineSplits(question, query, era.rules, era.tariff, &facts);
  };
  compareOrder(tally, forward, era, ask);
  compareOrder(tally, backward, era, ask);
}

void compareTwoLines(Tally& tally, const LineData& line1, const LineData& line2, const test::PricedIn& era) {
  Route joined;
  joined.setLine(1, line1);
  joined.setLine(2, line2);
  for (JunctionCandidate junction : junctionCandidates(joined)) {
    Route route = joined;
    joinAt(route, junction);
    auto ask = [&](const Route& question, RouteStop from, RouteStop to,
                   const RouteFacts& facts) -> std::optional<SplitResult> {
      if (from.leg != 0 || to.leg != 1) return std::nullopt;
      StationQuery query{route.line(1).station(from.station).name,
                         route.line(2).station(to.station).name,
                         from.station,
                         routeKm10(route, 1, from.station),
                         to.station,
                         routeKm10(route, 2, to.station)};
      return searchTwoLineSplits(question, query, era.rules, era.tariff, &facts);
    };
    for (const Route& order : test::distinctOrders(route)) compareOrder(tally, order, era, ask);
  }
}

class BundledThroughFares : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Eras, BundledThroughFares, ::testing::ValuesIn(test::erasUnderTest()),
                         [](const ::testing::TestParamInfo<std::string>& era) { return test::eraTestName(era.param); });

TEST_P(BundledThroughFares, DialogueAndCommandLineAgree) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "millions of tickets to price: the plain build runs this survey";
#endif
  const BundledData& data = bundledData();
  const test::PricedIn era = test::pricedIn(test::bundledEra(GetParam()), data.rules);
  Tally tally;
  for (const auto& [name, line] : data.lines) compareSingleLine(tally, line, era);
  for (const auto& [name1, line1] : data.lines) {
    for (const auto& [name2, line2] : data.lines) {
      if (name1 != name2) compareTwoLines(tally, line1, line2, era);
    }
  }
  std::cout << tally.journeys << " journeys: " << tally.differences.size() << " differ\n";
  // The first few differences tell what differs.
  for (std::size_t i = 0; i < std::min<std::size_t>(tally.differences.size(), 20); ++i) {
    ADD_FAILURE() << tally.differences[i];
  }
  EXPECT_EQ(tally.differences.size(), 0u);
  EXPECT_EQ(tally.journeys, 371370);
}

}  // namespace
}  // namespace mizor
