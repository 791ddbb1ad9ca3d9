// The optimum of at most two tickets against the dialogue's one-split search
// on the bundled data: every journey the dialogue can be asked, on every line
// alone (both ways) and every pair of lines at every junction (both ways
// round), in every era. The two can differ only where the dialogue carries
// a zone half over from the through ticket.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

// The thirteen lines of old: every pair of them is walked.
fs::path dataDir() {
  const char* tests = std::getenv("MIZOR_TEST_DATA");
  return fs::path(tests != nullptr ? tests : ".") / "data13";
}

struct BundledData {
  RuleTables rules;
  std::map<std::string, LineData> lines;  // by typed name (UTF-8)
};

BundledData loadBundled() {
  BundledData data;
  FileInput files(dataDir().string());
  loadRuleFiles(files, data.rules);
  for (const auto& entry : fs::directory_iterator(dataDir())) {
    if (entry.path().extension() != ".DAT") continue;
    std::string name = entry.path().stem().string();
    LineData line;
    loadLineFile(files, test::sj(name), line);
    line.lineName = test::sj(name);
    data.lines.emplace(name, std::move(line));
  }
  return data;
}

// A difference between the two answers of one journey.
struct Difference {
  std::string journey;  // UTF-8
  int dialogue = 0;
  int cheapest = 0;
};

struct Tally {
  int journeys = 0;
  int cheaper = 0;  // the optimum of two stand-alone tickets is cheaper than the dialogue's best
  int dearer = 0;
  std::vector<Difference> differences;
  int candidates = 0;
  std::vector<Difference> candidateDifferences;  // splits priced otherwise than as two stand-alone tickets
};

// A stop of `route` by its position in route order.
const StationRow& rowAt(const Route& route, int position) { return route.station(route.stopAt(position)); }

std::string journeyName(const Route& question) {
  return test::utf8(question.line(1).lineName) + "/" + test::utf8(question.line(2).lineName) + " " +
         test::utf8(rowAt(question, 0).name) + "-" + test::utf8(rowAt(question, question.stopCount() - 1).name);
}

// The dialogue can ask only for a station's first place on its line, and never the junction.
bool askable(const Route& route, RouteStop s) {
  const LineData& line = route.line(s.leg + 1);
  bool junction = !route.lineAlone() && s.station == route.junction(s.leg + 1);
  return !junction && line.find(line.station(s.station).name) == s.station;
}

void record(Tally& tally, const Route& question, const SplitResult& dialogue, int cheapest) {
  ++tally.journeys;
  if (cheapest == dialogue.bestTotal) return;
  (cheapest < dialogue.bestTotal ? tally.cheaper : tally.dearer) += 1;
  tally.differences.push_back({journeyName(question), dialogue.bestTotal, cheapest});
}

// Every journey the dialogue can ask from a stop of `order` (a whole route,
// its ends placed) to a later one (`ask` runs its search on the question's
// route, or gives nothing for a journey it does not ask), answered by one
// pass per departure over the matrix of `order`; and each split the dialogue
// tried, priced as two stand-alone tickets from the matrix. A question's
// stops are those of `order` from its departure on.
template <typename Ask>
void compareOrder(Tally& tally, const Route& order, const test::PricedIn& era, Ask ask) {
  const RoutePricer pricer(order, era.rules, kindsOf(order), era.tariff);
  FareMatrix matrix(pricer);
  for (int d = 0; d < matrix.size(); ++d) {
    RouteStop from = order.stopAt(d);
    if (!askable(order, from)) continue;
    CheapestPass pass = cheapestFrom(matrix, d, {2});
    for (int a = d + 1; a < matrix.size(); ++a) {
      RouteStop to = order.stopAt(a);
      if (!askable(order, to)) continue;
      Route question = order;
      question.placeEnds(from.station, to.station);
      std::optional<SplitResult> dialogue = ask(question, from, to);
      if (!dialogue || dialogue->stage != SearchStage::Done) continue;
      ASSERT_TRUE(pass.found(a));
      record(tally, question, *dialogue, pass.total(a));
      for (const SplitCandidate& c : dialogue->candidates) {
        int k = d + c.split;
        int standAlone = matrix.price(d, k).fare() + matrix.price(k, a).fare();
        ++tally.candidates;
        if (standAlone != c.total) {
          tally.candidateDifferences.push_back(
              {journeyName(question) + " by " + test::utf8(rowAt(question, c.split).name), c.total, standAlone});
        }
      }
    }
  }
}

void compareSingleLine(Tally& tally, const LineData& line, const test::PricedIn& era) {
  Route forward;
  forward.setLine(1, line);
  forward = wholeRoute(forward);
  Route backward = forward;
  backward.placeEnds(line.stationCount(), 1);
  auto ask = [&](const Route& question, RouteStop from, RouteStop to) -> std::optional<SplitResult> {
    StationQuery query{line.station(from.station).name,
                       line.station(to.station).name,
                       from.station,
                       line.station(from.station).km10,
                       to.station,
                       line.station(to.station).km10};
    return searchSingleLineSplits(question, query, era.rules, era.tariff);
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
    auto ask = [&](const Route& question, RouteStop from, RouteStop to) -> std::optional<SplitResult> {
      if (from.leg != 0 || to.leg != 1) return std::nullopt;
      StationQuery query{route.line(1).station(from.station).name,
                         route.line(2).station(to.station).name,
                         from.station,
                         routeKm10(route, 1, from.station),
                         to.station,
                         routeKm10(route, 2, to.station)};
      return searchTwoLineSplits(question, query, era.rules, era.tariff);
    };
    for (const Route& order : test::distinctOrders(route)) compareOrder(tally, order, era, ask);
  }
}

Tally compareBundled(const Tariff& tariff) {
  BundledData data = loadBundled();
  const test::PricedIn era = test::pricedIn(tariff, data.rules);
  Tally tally;
  for (const auto& [name, line] : data.lines) compareSingleLine(tally, line, era);
  for (const auto& [name1, line1] : data.lines) {
    for (const auto& [name2, line2] : data.lines) {
      if (name1 != name2) compareTwoLines(tally, line1, line2, era);
    }
  }
  return tally;
}

class BundledSplits : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Eras, BundledSplits, ::testing::ValuesIn(test::erasUnderTest()),
                         [](const ::testing::TestParamInfo<std::string>& era) { return test::eraTestName(era.param); });

// README.md, "The cheapest tickets": on the bundled data, in every era, no
// journey's best pair of stand-alone tickets differs from the dialogue's
// best split, nor does any split the dialogue tries cost otherwise than its
// two tickets bought standing alone.
TEST_P(BundledSplits, AgreeWithTheDialogueEverywhere) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "tens of millions of tickets to price: the plain build runs this survey";
#endif
  Tally tally = compareBundled(test::bundledEra(GetParam()));
  std::cout << tally.journeys << " journeys: " << tally.differences.size() << " differ (" << tally.cheaper
            << " cheaper, " << tally.dearer << " dearer as stand-alone tickets); " << tally.candidates
            << " candidates: " << tally.candidateDifferences.size() << " differ\n";
  for (const auto* list : {&tally.differences, &tally.candidateDifferences}) {
    for (const Difference& d : *list) {
      ADD_FAILURE() << d.journey << ": dialogue " << d.dialogue << ", stand-alone " << d.cheapest;
    }
  }
  EXPECT_EQ(tally.journeys, 171504);
}

}  // namespace
}  // namespace mizor
