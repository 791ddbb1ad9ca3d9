#include "split/survey.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "files/file_input.hpp"
#include "route/junction.hpp"
#include "route/line_data.hpp"
#include "split/placed_journey.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::at;
using test::LineStation;
using test::sj;
using test::stationOf;

LineData lineOf(const std::string& name, const std::string& kindUtf8,
                const std::vector<std::pair<std::string, int>>& stations) {
  std::vector<StationRow> rows;
  for (const auto& [station, km10] : stations) rows.push_back({sj(station), static_cast<std::int16_t>(km10)});
  return LineData(sj(name), sj(kindUtf8), rows);
}

// The hand-worked line (the same as tests/cli/survey_line/本線.DAT): trunk
// fares 10 km 190, 15 km 230, 25 km 390, 30 km 470, 40 km 640, 50 km 800
// and 28020 up to 3240 km; two special sections, 甲-丙 300 (not 390) and
// 丙-戊 260 (not 390), make a split at 丙 pay. 己 lies so far out that
// 甲-己 (3260 km) and 乙-己 (3250 km) are beyond the fare table.
struct HandWorkedLine {
  HandWorkedLine() {
    route.setLine(
        1, lineOf("本線", "幹線", {{"甲", 0}, {"乙", 100}, {"丙", 250}, {"丁", 400}, {"戊", 500}, {"己", 32600}}));
    rules.add(SpecialSection{sj("甲"), sj("丙"), 300});
    rules.add(SpecialSection{sj("丙"), sj("戊"), 260});
  }
  Route route;
  RuleTables rules;
};

struct Expected {
  int from, to, km10;
  bool priced;
  int through, cheapest, tickets;
  std::vector<int> splits;
};

void expectJourneys(const Survey& survey, const std::vector<Expected>& table) {
  ASSERT_EQ(survey.journeys.size(), table.size());
  for (const Expected& e : table) {
    SCOPED_TRACE(std::to_string(e.from) + "-" + std::to_string(e.to));
    const SurveyJourney& j = survey.journey(e.from, e.to);
    EXPECT_EQ(j.from, e.from);
    EXPECT_EQ(j.to, e.to);
    EXPECT_EQ(j.km10, e.km10);
    EXPECT_EQ(j.priced, e.priced);
    EXPECT_EQ(j.through, e.through);
    EXPECT_EQ(j.cheapest, e.cheapest);
    EXPECT_EQ(j.tickets, e.tickets);
    std::span<const int> splits = survey.splits(j);
    EXPECT_EQ(std::vector<int>(splits.begin(), splits.end()), e.splits);
  }
}

// 0 甲, 1 乙, 2 丙, 3 丁, 4 戊, 5 己. 甲-丁: 甲-丙 300 + 丙-丁 230 = 530 < 640;
// 甲-戊: 300 + 260 = 560 < 800; 乙-丁: 230 + 230 = 460 < 470; 乙-戊: 230 +
// 260 = 490 < 640. Every other journey is cheapest as its through ticket.
TEST(Survey, EveryJourneyOfTheHandWorkedLine) {
  HandWorkedLine line;
  Survey survey = surveyRoute(line.route, line.rules);
  EXPECT_EQ(survey.stopCount, 6);
  EXPECT_EQ(survey.junction, -1);
  expectJourneys(survey, {
                             {0, 1, 100, true, 190, 190, 1, {}},
                             {0, 2, 250, true, 300, 300, 1, {}},
                             {0, 3, 400, true, 640, 530, 2, {2}},
                             {0, 4, 500, true, 800, 560, 2, {2}},
                             {0, 5, 32600, false, 0, 0, 0, {}},
                             {1, 2, 150, true, 230, 230, 1, {}},
                             {1, 3, 300, true, 470, 460, 2, {2}},
                             {1, 4, 400, true, 640, 490, 2, {2}},
                             {1, 5, 32500, false, 0, 0, 0, {}},
                             {2, 3, 150, true, 230, 230, 1, {}},
                             {2, 4, 250, true, 260, 260, 1, {}},
                             {2, 5, 32350, true, 28020, 28020, 1, {}},
                             {3, 4, 100, true, 190, 190, 1, {}},
                             {3, 5, 32200, true, 28020, 28020, 1, {}},
                             {4, 5, 32100, true, 28020, 28020, 1, {}},
                         });
  EXPECT_NEAR(survey.journey(0, 3).savingPercent(), 17.1875, 1e-9);
  EXPECT_FALSE(survey.journey(0, 5).saves());
  EXPECT_EQ(survey.journey(0, 5).savingPercent(), 0.0);
}

// Half fares, fractions under 10 yen dropped: 190 → 90, 230 → 110, 300 →
// 150, 260 → 130, 470 → 230, 640 → 320, 800 → 400. One ticket at most
// leaves nothing to split.
TEST(Survey, DiscountAndTicketLimitApplyToEveryJourney) {
  HandWorkedLine line;
  Survey child = surveyRoute(line.route, line.rules, {{0, Discount::Child}, {}});
  const SurveyJourney& aToD = child.journey(0, 3);
  EXPECT_EQ(aToD.through, 320);
  EXPECT_EQ(aToD.cheapest, 150 + 110);
  const SurveyJourney& bToE = child.journey(1, 4);
  EXPECT_EQ(bToE.through, 320);
  EXPECT_EQ(bToE.cheapest, 110 + 130);

  Survey single = surveyRoute(line.route, line.rules, {{1, Discount::None}, {}});
  for (const SurveyJourney& j : single.journeys) {
    EXPECT_FALSE(j.saves());
    if (j.priced) {
      EXPECT_EQ(j.tickets, 1);
    }
  }
}

TEST(Survey, ReportsProgressAfterEachPass) {
  HandWorkedLine line;
  std::vector<std::pair<int, int>> calls;
  surveyRoute(line.route, line.rules, {}, [&](int done, int total) { calls.emplace_back(done, total); });
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
}

// A trunk line whose junction 中 lies inside it, joined to a local line: the
// survey takes the longer side of 中 (北 … 中, stations 1 to 4; 南 is left
// out), then the
// local line from 中 on. City zones, the train zone and a special section
// give the tickets different rules.
struct TwoLineRoute {
  TwoLineRoute() {
    route.setLine(2, lineOf("地", "地交線", {{"中", 0}, {"森", 90}, {"林", 260}, {"山", 510}}));
    route.setLine(1, lineOf("幹", "幹線", {{"北", 0}, {"西", 220}, {"東", 400}, {"中", 580}, {"南", 700}}));
    std::vector<JunctionCandidate> candidates = junctionCandidates(route);
    joinAt(route, candidates.front());
    rules.add(SpecialSection{sj("北"), sj("東"), 290});
    rules.add(SpecialSection{sj("中"), sj("森"), 100});
    rules.add(CityZone{sj("北"), sj("西")});
    rules.add(CityZone{sj("西"), sj("西")});
    rules.add(TrainZoneStation{sj("東")});
    rules.add(TrainZoneStation{sj("中")});
  }
  Route route;
  RuleTables rules;
};

TEST(Survey, RunsLineOneToTheJunctionThenLineTwo) {
  TwoLineRoute two;
  Survey survey = surveyRoute(two.route, two.rules);
  Route whole = wholeRoute(two.route);
  std::vector<LineStation> expected{at(1, 1), at(1, 2), at(1, 3), at(1, 4), at(2, 2), at(2, 3), at(2, 4)};
  ASSERT_EQ(survey.stopCount, static_cast<int>(expected.size()));
  ASSERT_EQ(whole.stopCount(), survey.stopCount);
  for (int k = 0; k < survey.stopCount; ++k) EXPECT_EQ(stationOf(whole, k), expected[static_cast<std::size_t>(k)]) << k;
  EXPECT_EQ(survey.junction, 3);
  EXPECT_EQ(survey.journeys.size(), 21u);
}

// Twenty stations 2.6 km apart: fares that step every few stations, so
// that many ways of buying a journey tie on total and on tickets.
struct EvenLine {
  EvenLine() {
    std::vector<std::pair<std::string, int>> stations;
    for (int i = 0; i < 20; ++i) stations.emplace_back("駅" + std::to_string(i), 26 * i);
    route.setLine(1, lineOf("等", "幹線", stations));
    rules.add(SpecialSection{sj("駅2"), sj("駅9"), 200});
  }
  Route route;
  RuleTables rules;
};

// Each journey's figures as cheapestTickets gives them for it alone; returns
// how many of them are cheaper split.
int expectAsCheapestTickets(const Route& route, const RuleTables& rules, const CheapestOptions& options) {
  int saving = 0;
  Survey survey = surveyRoute(route, rules, {options, {}});
  Route whole = wholeRoute(route);
  for (const SurveyJourney& j : survey.journeys) {
    test::PlacedJourney journey = test::placeJourney(route, stationOf(whole, j.from), stationOf(whole, j.to));
    CheapestAnswer answer = cheapestTickets(journey.route, rules, options);
    EXPECT_EQ(j.priced, answer.found());
    if (!j.priced || !answer.found()) continue;
    EXPECT_EQ(j.through, answer.through.fare);
    EXPECT_EQ(j.cheapest, answer.total);
    EXPECT_EQ(j.tickets, static_cast<int>(answer.tickets.size()));
    std::vector<LineStation> splits;
    for (int s : survey.splits(j)) splits.push_back(stationOf(whole, s));
    std::vector<LineStation> answerSplits;
    for (std::size_t t = 1; t < answer.tickets.size(); ++t) {
      answerSplits.push_back(journey.station(answer.tickets[t].ticket.from.position));
    }
    EXPECT_EQ(splits, answerSplits);
    saving += j.saves() ? 1 : 0;
  }
  return saving;
}

// Stations so far apart that two tickets cost more than any one fare: 乙-丙
// 1570 km and 乙-丁 1576 km are for sale, 甲-丙 and 甲-丁 are beyond the
// table, and the ways on from 甲 cost more than 32767 yen.
struct FarLine {
  FarLine() { route.setLine(1, lineOf("遠", "幹線", {{"甲", 0}, {"乙", 17000}, {"丙", 32700}, {"丁", 32760}})); }
  Route route;
  RuleTables rules;
};

// The survey and the one-journey answer are the same engine (ties broken
// alike), unlimited, with a limit and with each discount.
TEST(Survey, EveryJourneyAsCheapestTicketsAnswersIt) {
  TwoLineRoute two;
  EvenLine even;
  FarLine far;
  // Two tickets there always cost more than one: none is cheaper split.
  EXPECT_EQ(expectAsCheapestTickets(far.route, far.rules, {}), 0);
  EXPECT_EQ(expectAsCheapestTickets(far.route, far.rules, {0, Discount::Child}), 0);
  const std::vector<CheapestOptions> variants{
      {0, Discount::None}, {2, Discount::None}, {0, Discount::Child}, {3, Discount::Student}};
  for (const CheapestOptions& options : variants) {
    SCOPED_TRACE("k " + std::to_string(options.maxTickets));
    EXPECT_GE(expectAsCheapestTickets(two.route, two.rules, options), 2);
    EXPECT_GE(expectAsCheapestTickets(even.route, even.rules, options), 2);
  }
}

// The bundled 東海道 + 御殿場 at 国府津 (a junction inside line 1): the
// survey, worked backwards from each arrival, gives every journey of the
// 160 stops the answer of cheapestFrom's forward pass, without a limit and
// with limits that bind on many journeys and on few.
TEST(Survey, OnBundledLinesEveryJourneyIsCheapestFromsAnswer) {
  const char* tests = std::getenv("MIZOR_TEST_DATA");
  const std::string data = (std::filesystem::path(tests != nullptr ? tests : ".") / ".." / "data").string();
  FileInput files(data);
  RuleTables rules;
  loadRuleFiles(files, rules);
  Route route;
  LineData line1, line2;
  loadLineFile(files, sj("東海道"), line1);
  loadLineFile(files, sj("御殿場"), line2);
  route.setLine(1, std::move(line1));
  route.setLine(2, std::move(line2));
  joinAt(route, junctionCandidates(route).front());
  const RoutePricer pricer(wholeRoute(route), rules, kindsOf(route));
  const FareMatrix matrix(pricer);

  for (CheapestOptions options : {CheapestOptions{0, Discount::None}, CheapestOptions{2, Discount::None},
                                  CheapestOptions{3, Discount::Child}, CheapestOptions{6, Discount::None}}) {
    SCOPED_TRACE("k " + std::to_string(options.maxTickets));
    Survey survey = surveyRoute(route, rules, {options, {}});
    ASSERT_EQ(survey.journeys.size(), 160u * 159u / 2u);
    int differences = 0;
    int limited = 0;
    for (int departure = 0; departure + 1 < survey.stopCount; ++departure) {
      const CheapestPass pass = cheapestFrom(matrix, departure, options);
      for (int arrival = departure + 1; arrival < survey.stopCount; ++arrival) {
        const SurveyJourney& a = survey.journey(departure, arrival);
        std::span<const int> aSplits = survey.splits(a);
        std::vector<int> bSplits = pass.splits(arrival);
        bool same = a.priced == pass.found(arrival) &&
                    (!a.priced || (a.cheapest == pass.total(arrival) && a.tickets == pass.ticketCount(arrival) &&
                                   std::equal(aSplits.begin(), aSplits.end(), bSplits.begin(), bSplits.end())));
        differences += same ? 0 : 1;
        limited += a.priced && a.tickets == options.maxTickets ? 1 : 0;
      }
    }
    EXPECT_EQ(differences, 0);
    if (options.maxTickets > 0) {
      EXPECT_GT(limited, 100) << "the limit binds on few journeys";
    }
  }
}

}  // namespace
}  // namespace mizor
