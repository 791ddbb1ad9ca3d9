// The network's places and names, and the lines it refuses.
#include "route/network.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::sj;

// Only the station names are converted; the line name is used as given, so the tests keep to plain
// ASCII there.
SharedLine makeLine(const std::string& name, const std::vector<std::pair<const char*, int>>& stations) {
  std::vector<StationRow> rows;
  for (const auto& [station, km10] : stations) rows.push_back(StationRow{sj(station), static_cast<std::int16_t>(km10)});
  return std::make_shared<const LineData>(name, "K", std::move(rows));
}

std::vector<std::string> sjNames(const std::vector<const char*>& names) {
  std::vector<std::string> converted;
  for (const char* name : names) converted.push_back(sj(name));
  return converted;
}

TEST(Network, NamesAreOnePlaceEachInTheOrderTheyFirstAppear) {
  Network network({makeLine("E", {{"甲", 0}, {"乙", 10}, {"丙", 20}}),
                   makeLine("R", {{"丙", 0}, {"丁", 10}, {"乙", 20}, {"丙", 30}})});
  EXPECT_EQ(network.stationNames(), sjNames({"甲", "乙", "丙", "丁"}));
  // In a Place the line counts from 0 and the station from 1. 丙 is station 3 of the first line and
  // stations 1 and 4 of the second, so one name has three places; the seven places share four
  // names.
  std::span<const Place> places = network.placesOf(sj("丙"));
  EXPECT_EQ(std::vector<Place>(places.begin(), places.end()), (std::vector<Place>{{0, 3}, {1, 1}, {1, 4}}));
  EXPECT_TRUE(network.placesOf(sj("戊")).empty());
  EXPECT_EQ(network.nameId(sj("戊")), -1);
  EXPECT_EQ(network.placeCount(), 7);
  for (int index = 0; index < network.placeCount(); ++index) {
    Place place = network.placeAt(index);
    EXPECT_EQ(network.placeIndex(place), index);
    EXPECT_EQ(network.nameAt(place), network.line(place.line).station(place.station).name);
  }
}

TEST(Network, RefusesALineWhoseDistancesDoNotRise) {
  // refusedAt is the first station that is not farther along than the one before it. Equal
  // distances are refused like falling ones: 0, 10, 10 fails at 3, and 30, 20 at 2.
  const struct {
    std::vector<std::pair<const char*, int>> stations;
    int refusedAt;  // 0: none
  } cases[] = {
      {{{"甲", 0}, {"乙", 10}, {"丙", 20}}, 0},
      {{{"甲", 0}, {"乙", 10}, {"丙", 5}}, 3},
      {{{"甲", 0}, {"乙", 10}, {"丙", 10}}, 3},
      {{{"甲", 30}, {"乙", 20}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusedAt);
    // The good line E comes first, so the refusal has to pick out W and not just the first line.
    std::vector<SharedLine> lines{makeLine("E", {{"子", 0}, {"丑", 1}}), makeLine("W", c.stations)};
    std::optional<RouteRefusal> refusal = refusedLine(lines);
    ASSERT_EQ(refusal.has_value(), c.refusedAt != 0);
    if (!refusal) {
      EXPECT_NO_THROW(Network{lines});
      continue;
    }
    EXPECT_EQ(refusal->code, RouteRefusalCode::DistanceNotRising);
    EXPECT_EQ(refusal->line, "W");
    EXPECT_EQ(refusal->number, c.refusedAt);
    EXPECT_EQ(refusal->station, lines[1]->station(c.refusedAt).name);
    // The constructor throws for the same lines that refusedLine reports, so code that wants the
    // reason as a value asks refusedLine first.
    EXPECT_THROW(Network{lines}, std::invalid_argument);
  }
}

}  // namespace
}  // namespace mizor
