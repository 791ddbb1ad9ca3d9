/*
 * Runs the split searches, along one line and over a junction, and checks which stations they try,
 * which candidates they accept and where they stop. PricedLine lays one line and its ends, takes a
 * test's fares as special sections, and hands route, query and rules to the search together; the
 * other tests build their routes by hand and price them from the fare tables. Route positions are
 * turned into station numbers so that expected lists can be written out. Ends that contradict the
 * query throw, while a refused distance or an overflowing total comes back inside the result.
 */
#include "split/split_search.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fare/fare_tables.hpp"
#include "route/line_data.hpp"
#include "support/test_support.hpp"
#include "text/run_time_error.hpp"

namespace mizor {
namespace {

using test::sj;

// A line of stations <prefix>0, <prefix>1, ... `km10` apart.
LineData numberedLine(const std::string& kindUtf8, const std::string& prefix, int count, int km10 = 10) {
  std::vector<StationRow> stations;
  // Positions are narrowed to 16 bits, so (count - 1) * km10 may be at most 32767; the longest
  // line built here reaches 32600.
  for (int i = 0; i < count; ++i) stations.push_back({prefix + std::to_string(i), static_cast<std::int16_t>(i * km10)});
  return LineData(prefix, sj(kindUtf8), stations);
}

// A journey along one trunk line S0..S<n+1> whose fares are all special
// sections, so that every total is the test's own.
struct PricedLine {
  // n is the number of candidates. With the two ends the line has n + 2 stations, and Sk is
  // station number k + 1: for n = 5 the arrival S6 is station 7, at km10 60.
  explicit PricedLine(int n) {
    route.setLine(1, numberedLine("幹線", "S", n + 2));
    query = StationQuery{"S0", "S" + std::to_string(n + 1), 1, 0, n + 2, route.line(1).station(n + 2).km10};
    // The ends are placed once the line is there, and must agree with the query's indices 1 and n
    // + 2, or the search throws.
    route.placeEnds(1, n + 2);
  }
  void fare(int a, int b, int yen) {
    // One fare must fit 16 bits, so a total above 32767 has to come from two fares.
    rules.add(SpecialSection{"S" + std::to_string(a), "S" + std::to_string(b), static_cast<std::int16_t>(yen)});
  }
  // Candidate Sk costs first + second.
  void candidate(int k, int first, int second) {
    fare(0, k, first);
    // arrivalIndex counts from 1 and the names from 0: for n = 5, index 7 is S6.
    fare(k, query.arrivalIndex - 1, second);
  }
  SplitResult search() const { return searchSingleLineSplits(route, query, rules); }

  Route route;
  RuleTables rules;
  StationQuery query;
};

// A stop of the route as line * 100 + station number (the junction on line 1).
int numbered(const Route& route, int position) {
  RouteStop stop = route.stopAt(position);
  // Legs count from 0 and lines from 1, so leg 1, station 2 gives 202. Numbers stay distinct while
  // a line has fewer than 100 stations.
  return (stop.leg + 1) * 100 + stop.station;
}

// Each candidate's split station so numbered.
std::vector<int> stationsOf(const Route& route, const SplitResult& result) {
  std::vector<int> stations;
  for (const SplitCandidate& c : result.candidates) stations.push_back(numbered(route, c.split));
  return stations;
}

TEST(SplitSearchResult, JudgesEachCandidateAgainstTheCheapestSoFar) {
  PricedLine line(5);
  line.fare(0, 6, 1000);
  // Totals of S1 to S5 against a through fare of 1000: 1200 is dearer, 1000 ties and is accepted,
  // 900 becomes the cheapest, the second 900 ties with it, and 950 would have beaten the through
  // fare but not 900.
  const int totals[] = {1200, 1000, 900, 900, 950};
  for (int k = 1; k <= 5; ++k) line.candidate(k, totals[k - 1] - 100, 100);
  SplitResult result = line.search();

  ASSERT_EQ(result.stage, SearchStage::Done);
  EXPECT_EQ(result.through.fare, 1000);
  EXPECT_EQ(result.through.rule, FareRule::SpecialSectionRule);
  EXPECT_EQ(result.through.mark, TicketMark::SpecialSection);
  EXPECT_EQ(stationsOf(line.route, result), (std::vector<int>{102, 103, 104, 105, 106}));
  std::vector<bool> accepted;
  for (const SplitCandidate& c : result.candidates) accepted.push_back(c.accepted);
  EXPECT_EQ(accepted, (std::vector<bool>{false, true, true, true, false}));
  EXPECT_EQ(result.candidates[0].total, 1200);
  EXPECT_EQ(result.bestTotal, 900);
  // An index into candidates, not a station number: 3 is S4, station 105.
  EXPECT_EQ(result.best, 3);      // the cheapest tried last
  EXPECT_EQ(result.tieCount, 2);  // S3 and S4
  EXPECT_TRUE(result.cheaperSplit());
  // Index 1 (S2 at 1000) stays although S3 beat it later, because acceptance is decided at a
  // candidate's turn and not withdrawn.
  EXPECT_EQ(result.remembered(), (std::vector<int>{1, 2, 3}));
  const SplitTickets& best = result.bestTickets;
  EXPECT_EQ(numbered(line.route, best.first.from.position), 101);
  EXPECT_EQ(numbered(line.route, best.first.to.position), 105);
  EXPECT_EQ(numbered(line.route, best.second.from.position), 105);
  EXPECT_EQ(numbered(line.route, best.second.to.position), 107);
  EXPECT_EQ(best.first.fare + best.second.fare, 900);
}

TEST(SplitSearchResult, ASplitAtTheThroughFareIsATieOfTheThroughTicket) {
  PricedLine line(2);
  line.fare(0, 3, 500);
  // S1 totals 500, equal to the through fare, so the tie count of 2 is the through ticket and S1.
  // S2 at 600 is rejected.
  line.candidate(1, 300, 200);
  line.candidate(2, 300, 300);
  SplitResult result = line.search();
  EXPECT_TRUE(result.candidates[0].accepted);
  EXPECT_FALSE(result.candidates[1].accepted);
  EXPECT_EQ(result.tieCount, 2);
  EXPECT_EQ(result.bestTotal, 500);
  EXPECT_FALSE(result.cheaperSplit());
}

TEST(SplitSearchResult, RemembersTheNewestThirtyAcceptedCandidates) {
  PricedLine line(40);
  line.fare(0, 41, 900);
  // Each split costs 800, below the through fare of 900. The first one resets the tie count and
  // the other 39 tie with it, giving 40; the last thirty indices are 10 to 39.
  for (int k = 1; k <= 40; ++k) line.candidate(k, 400, 400);
  SplitResult result = line.search();
  EXPECT_EQ(result.tieCount, 40);
  std::vector<int> remembered = result.remembered();
  ASSERT_EQ(remembered.size(), MaxShown);
  EXPECT_EQ(remembered.front(), 10);
  EXPECT_EQ(remembered.back(), 39);
}

TEST(SplitSearchResult, TriesLineOneTowardsTheJunctionThenTheJunctionThenLineTwo) {
  struct Case {
    int departure, junction1, junction2, arrival;
    std::vector<int> stations;  // in trace order
  };
  const Case cases[] = {
      {1, 4, 1, 3, {102, 103, 104, 202}},
      {4, 1, 3, 1, {103, 102, 101, 202}},  // both lines walked backwards
      {3, 4, 2, 3, {104}},                 // only the junction lies between
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.departure);
    Route route;
    route.setLine(1, numberedLine("幹線", "A", 4));
    route.setLine(2, numberedLine("幹線", "B", 3));
    route.setJunction(1, c.junction1);
    route.setJunction(2, c.junction2);
    StationQuery query{
        "", "", c.departure, route.line(1).station(c.departure).km10, c.arrival, route.line(2).station(c.arrival).km10};
    route.placeEnds(c.departure, c.arrival);
    SplitResult result = searchTwoLineSplits(route, query, RuleTables{});
    ASSERT_EQ(result.stage, SearchStage::Done);
    EXPECT_EQ(stationsOf(route, result), c.stations);
    for (const SplitCandidate& candidate : result.candidates) {
      EXPECT_EQ(candidate.atJunction, numbered(route, candidate.split) == 100 + c.junction1);
    }
    EXPECT_EQ(result.throughDistance, result.through.km10);
  }
}

TEST(SplitSearchResult, ADistanceBeyondTheTablesStopsTheSearchWhereItArose) {
  {
    // The through ticket itself: 3260.0 km, beyond the trunk table's 3240.0 km.
    Route route;
    route.setLine(1, numberedLine("幹線", "S", 2, 32600));
    StationQuery query{"S0", "S1", 1, 0, 2, route.line(1).station(2).km10};
    route.placeEnds(1, 2);
    SplitResult result = searchSingleLineSplits(route, query, RuleTables{});
    EXPECT_EQ(result.stage, SearchStage::ThroughFare);
    EXPECT_EQ(result.throughDistance, 32600);
    EXPECT_TRUE(result.candidates.empty());
    // A distance the tables refuse is reported here, and failure stays empty, since that is kept
    // for exceptions.
    EXPECT_EQ(result.refusedKm10, std::optional<std::int16_t>(32600));
    EXPECT_FALSE(result.failure);
  }
  {
    // A mixed route: the through ticket in fare-calculation km on the trunk
    // table; the second candidate's first ticket, 1300.0 km along the local
    // line, is beyond the local table.
    Route route;
    route.setLine(1, LineData("L", localKind(), {{"L0", 0}, {"L1", 10}, {"L2", 13000}, {"J", 13001}}));
    route.setLine(2, LineData("T", trunkKind(), {{"J", 0}, {"T1", 100}}));
    route.setJunction(1, 4);
    route.setJunction(2, 1);
    StationQuery query{"L0", "T1", 1, 0, 2, 100};
    route.placeEnds(1, 2);
    // The through distance is about 14401: 13001 local, times 1.1, plus 100 trunk. That is within
    // the trunk table, so the search gets as far as the candidates.
    SplitResult result = searchTwoLineSplits(route, query, RuleTables{});
    EXPECT_EQ(result.stage, SearchStage::Candidates);
    EXPECT_EQ(result.candidates.size(), 1u);  // L1 was judged, L2 was not
    EXPECT_EQ(result.refusedKm10, std::optional<std::int16_t>(13000));
    EXPECT_FALSE(result.failure);
  }
}

TEST(SplitSearchResult, ARouteWhoseEndsAreNotTheQuestionsStationsIsRefused) {
  PricedLine line(2);
  // Replaces the constructor's ends 1 and 4, while the query still departs from station 1.
  line.route.placeEnds(2, 4);
  EXPECT_THROW(line.search(), std::invalid_argument);
}

TEST(SplitSearchResult, ATotalBeyondSixteenBitsFailsAfterTheCandidatesBeforeIt) {
  PricedLine line(3);
  line.fare(0, 4, 30000);
  line.candidate(1, 100, 200);
  // Both fares fit 16 bits but their sum, 40000, does not. The search ends here, so S2 is not
  // listed and S3 is not tried.
  line.candidate(2, 20000, 20000);
  line.candidate(3, 100, 100);
  SplitResult result = line.search();
  EXPECT_EQ(result.stage, SearchStage::Candidates);
  ASSERT_EQ(result.candidates.size(), 1u);
  // The search keeps the exception instead of throwing it, so it is rethrown to read its number.
  EXPECT_EQ(test::errorNumberOf([&] { std::rethrow_exception(result.failure); }), 6);
}

}  // namespace
}  // namespace mizor
