#include "route/stations.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::sj;

LineData lineOf(const std::string& nameUtf8, const std::string& kindUtf8,
                const std::vector<std::pair<std::string, std::int16_t>>& stationsUtf8) {
  LineData line{sj(nameUtf8), sj(kindUtf8), {}};
  for (const auto& [name, km10] : stationsUtf8) line.addStation({sj(name), km10});
  return line;
}

// 東線 and 西線 joined at 横浜 (station 3 of 東線, station 2 of 西線); 新宿
// lies on both lines.
Route eastWest() {
  Route route;
  route.setLine(1, lineOf("東線", "幹線", {{"東京", 0}, {"品川", 68}, {"横浜", 288}, {"大船", 465}, {"新宿", 500}}));
  route.setLine(2, lineOf("西線", "幹線", {{"八王子", 0}, {"横浜", 100}, {"新宿", 200}, {"町田", 300}}));
  route.setJunction(1, 3);
  route.setJunction(2, 2);
  return route;
}

StationRefusal locate(Route& route, const char* departure, const char* arrival, StationQuery& query) {
  return locateStations(route, sj(departure), sj(arrival), query, storedKm10);
}

constexpr StationRefusal NotFound = StationRefusal::NotFound;
constexpr StationRefusal Junction = StationRefusal::Junction;

TEST(LocateStations, FindsTheDepartureOnLineOneFirstAndTheArrivalOnTheOtherLine) {
  struct Case {
    const char* departure;
    const char* arrival;
    bool reversed;
    int departureIndex;
    std::int16_t departureKm10;
    int arrivalIndex;
    std::int16_t arrivalKm10;
  };
  const Case cases[] = {
      {"東京", "町田", false, 1, 0, 4, 300},
      {"町田", "東京", true, 4, 300, 1, 0},     // departure on line 2: the route is reversed
      {"新宿", "町田", false, 5, 500, 4, 300},  // on both lines: taken from line 1
      {"東京", "新宿", false, 1, 0, 3, 200},    // the arrival only on the other line
      {"町田", "新宿", true, 4, 300, 5, 500},
      {"新宿", "新宿", false, 5, 500, 3, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.departure) + " -> " + c.arrival);
    Route route = eastWest();
    StationQuery query;
    ASSERT_EQ(locate(route, c.departure, c.arrival, query), StationRefusal::None);
    EXPECT_EQ(route.line(1).lineName, sj(c.reversed ? "西線" : "東線"));
    EXPECT_EQ(route.junction(1), c.reversed ? 2 : 3);
    EXPECT_EQ(query.departureName, sj(c.departure));
    EXPECT_EQ(query.arrivalName, sj(c.arrival));
    EXPECT_EQ(query.departureIndex, c.departureIndex);
    EXPECT_EQ(query.departureKm10, c.departureKm10);
    EXPECT_EQ(query.arrivalIndex, c.arrivalIndex);
    EXPECT_EQ(query.arrivalKm10, c.arrivalKm10);
    EXPECT_EQ(route.line(1).station(query.departureIndex).name, sj(c.departure));
    EXPECT_EQ(route.line(2).station(query.arrivalIndex).name, sj(c.arrival));
  }
}

TEST(LocateStations, RefusesInTheOrderOfItsJudgements) {
  const struct {
    const char* departure;
    const char* arrival;
    StationRefusal refusal;
  } cases[] = {
      {"横浜", "町田", Junction},   {"横浜", "渋谷", Junction},  // refused before the arrival is looked at
      {"東京", "横浜", Junction},   {"町田", "横浜", Junction},  {"渋谷", "東京", NotFound},  // on neither line
      {"渋谷", "横浜", NotFound},   {"東京", "品川", NotFound},                               // both on line 1
      {"八王子", "町田", NotFound},                                                           // both on line 2
      {"東京", "東京", NotFound},   {"東京 ", "町田", NotFound},  // names compare byte for byte
      {"ﾄｳｷｮｳ", "町田", NotFound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.departure) + " -> " + c.arrival);
    Route route = eastWest();
    StationQuery query;
    query.departureIndex = -1;
    EXPECT_EQ(locate(route, c.departure, c.arrival, query), c.refusal);
    EXPECT_EQ(query.departureIndex, -1);            // nothing filled
    EXPECT_EQ(route.line(1).lineName, sj("東線"));  // nor reversed
  }
}

TEST(LocateStations, AJunctionNameEarlierOnLineOneIsAnOrdinaryStation) {
  // The junction is the second 横浜 of line 1; the first is found and allowed.
  Route route = eastWest();
  test::editLine(route, 1, [](LineData& line) { line.renameStation(1, sj("横浜")); });
  StationQuery query;
  ASSERT_EQ(locate(route, "横浜", "町田", query), StationRefusal::None);
  EXPECT_EQ(query.departureIndex, 1);
}

TEST(LocateStations, ARouteStaysReversedForTheNextQuestion) {
  Route route = eastWest();
  StationQuery query;
  ASSERT_EQ(locate(route, "町田", "東京", query), StationRefusal::None);
  // The same question again finds 町田 on the new line 1: no second reversal.
  ASSERT_EQ(locate(route, "町田", "東京", query), StationRefusal::None);
  EXPECT_EQ(route.line(1).lineName, sj("西線"));
  // 新宿 lies on both lines and is now taken from 西線.
  ASSERT_EQ(locate(route, "新宿", "東京", query), StationRefusal::None);
  EXPECT_EQ(route.line(1).lineName, sj("西線"));
  EXPECT_EQ(query.departureIndex, 3);
  // A departure on the former line 1 reverses the route back.
  ASSERT_EQ(locate(route, "大船", "町田", query), StationRefusal::None);
  EXPECT_EQ(route.line(1).lineName, sj("東線"));
}

TEST(LocateStations, MeasuresTheDepartureBeforeLookingAtTheArrival) {
  // A measure that fails on 町田: its failure comes before the arrival's
  // refusal, and leaves the route as it was.
  auto failOnMachida = +[](const Route& route, int line, int station) -> std::int16_t {
    if (route.line(line).station(station).name == sj("町田")) throw std::runtime_error("measure");
    return 0;
  };
  Route route = eastWest();
  StationQuery query;
  EXPECT_THROW(locateStations(route, sj("町田"), sj("渋谷"), query, failOnMachida), std::runtime_error);
  EXPECT_EQ(route.line(1).lineName, sj("東線"));
  EXPECT_EQ(locateStations(route, sj("東京"), sj("渋谷"), query, failOnMachida), NotFound);
}

}  // namespace
}  // namespace mizor
