// The route search against an exhaustive search of simple paths, station by
// station, on generated networks: the same route (length, then fewest legs,
// then the tie-break leg by leg), with and without vias; and its refusals.
#include "route/route_search.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::sj;

// splitmix64: the same numbers on every standard library.
class Seeded {
 public:
  explicit Seeded(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // low..high, both included.
  int between(int low, int high) { return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1)); }
  bool chance(int percent) { return between(1, 100) <= percent; }

 private:
  std::uint64_t state_;
};

SharedLine makeLine(const std::string& name, const std::vector<std::pair<std::string, int>>& stations) {
  std::vector<StationRow> rows;
  for (const auto& [station, km10] : stations) rows.push_back(StationRow{station, static_cast<std::int16_t>(km10)});
  return std::make_shared<const LineData>(name, "K", std::move(rows));
}

// A line as long as the part of `line` between two of its stations, from
// the name of one to the name of the other, with names of its own between:
// routes along either are equally short.
std::optional<SharedLine> parallelLine(Seeded& random, const LineData& line, int& ownNames, int index) {
  int first = random.between(1, line.stationCount() - 1);
  int last = random.between(first + 1, line.stationCount());
  if (line.station(first).name == line.station(last).name) return std::nullopt;
  int km10 = line.station(last).km10 - line.station(first).km10;
  std::vector<std::pair<std::string, int>> stations{{line.station(first).name, 0}};
  for (int between = random.between(0, std::min(2, km10 - 1)), km = 1; between > 0; --between, ++km) {
    stations.emplace_back("o" + std::to_string(ownNames++), km);
  }
  stations.emplace_back(line.station(last).name, km10);
  return makeLine("L" + std::to_string(index), stations);
}

// 3 to 6 lines of 2 to 7 stations; a station is one of a few shared names
// (so that names stand on two and three lines, and two lines meet twice)
// or a name of its own; the first line is a loop whose ends share a name;
// often the last line runs beside part of another, as long. Steps of 1 to
// 3 km10, mostly 2, so that many routes are equally short.
std::vector<SharedLine> generatedLines(Seeded& random) {
  int lineCount = random.between(3, 6);
  int shared = random.between(2, 5);
  int ownNames = 0;
  std::vector<SharedLine> lines;
  for (int l = 0; l < lineCount; ++l) {
    int stationCount = random.between(l == 0 ? 3 : 2, 7);
    std::vector<std::pair<std::string, int>> stations;
    std::set<std::string> onLine;
    int km10 = random.between(0, 3);
    for (int s = 0; s < stationCount; ++s) {
      std::string name = "o" + std::to_string(ownNames++);
      if (random.chance(45)) {
        std::string junction = "J" + std::to_string(random.between(0, shared - 1));
        if (onLine.insert(junction).second) name = junction;
      }
      if (l == 0 && s == stationCount - 1) name = stations.front().first;
      stations.emplace_back(name, km10);
      km10 += random.chance(70) ? 2 : random.between(1, 3);
    }
    std::optional<SharedLine> beside;
    if (l > 0 && l + 1 == lineCount && random.chance(60)) {
      beside = parallelLine(random, *lines[static_cast<std::size_t>(random.between(0, l - 1))], ownNames, l);
    }
    lines.push_back(beside ? *beside : makeLine("L" + std::to_string(l), stations));
  }
  return lines;
}

// A leg as the tie-break compares it: line index, entry, exit.
using LegKey = std::tuple<int, int, int>;

struct Found {
  int km10 = 0;
  std::vector<LegKey> legs;

  bool betterThan(const Found& other) const {
    if (km10 != other.km10) return km10 < other.km10;
    if (legs.size() != other.legs.size()) return legs.size() < other.legs.size();
    return legs < other.legs;
  }
};

// Every route that passes no name twice, walked station by station; the
// best of those that end at `to` and pass the vias in order.
class Exhaustive {
 public:
  Exhaustive(const Network& network, const std::string& to, const std::vector<std::string>& vias)
      : network_(network), to_(to), vias_(vias) {}

  std::optional<Found> from(const std::string& from) {
    for (Place start : network_.placesOf(from)) {
      names_ = {from};
      walk(start, start, 0, 0);
    }
    return best_;
  }

 private:
  void walk(Place at, Place entry, int direction, int km10) {
    if (network_.nameAt(at) == to_) return finish(at, entry, km10);
    for (int step : {-1, 1}) {
      if (direction != 0 && step != direction) continue;
      Place next{at.line, at.station + step};
      if (next.station < 1 || next.station > network_.line(at.line).stationCount()) continue;
      if (!enter(next)) continue;
      walk(next, entry, step, km10 + std::abs(network_.km10At(next) - network_.km10At(at)));
      names_.pop_back();
    }
    if (direction == 0) return;
    for (Place other : network_.placesOf(network_.nameAt(at))) {
      if (other == at) continue;
      legs_.emplace_back(entry.line, entry.station, at.station);
      walk(other, other, 0, km10);
      legs_.pop_back();
    }
  }

  bool enter(Place place) {
    const std::string& name = network_.nameAt(place);
    for (const std::string& seen : names_) {
      if (seen == name) return false;
    }
    names_.push_back(name);
    return true;
  }

  void finish(Place at, Place entry, int km10) {
    std::vector<std::string> passed;
    for (const std::string& name : names_) {
      for (const std::string& via : vias_) {
        if (name == via) passed.push_back(name);
      }
    }
    if (passed != vias_) return;
    Found found{km10, legs_};
    found.legs.emplace_back(entry.line, entry.station, at.station);
    if (!best_ || found.betterThan(*best_)) best_ = found;
  }

  const Network& network_;
  std::string to_;
  std::vector<std::string> vias_;
  std::vector<std::string> names_;  // passed so far, in order
  std::vector<LegKey> legs_;
  std::optional<Found> best_;
};

int lineIndex(const Network& network, const Leg& leg) {
  for (int i = 0; i < network.lineCount(); ++i) {
    if (network.lines()[static_cast<std::size_t>(i)] == leg.line) return i;
  }
  return -1;
}

std::vector<LegKey> keysOf(const Network& network, const LegRoute& route) {
  std::vector<LegKey> keys;
  for (const Leg& leg : route.legs) keys.emplace_back(lineIndex(network, leg), leg.entry, leg.exit);
  return keys;
}

std::string describe(const std::vector<SharedLine>& lines) {
  std::ostringstream text;
  for (const SharedLine& line : lines) {
    text << line->lineName << ":";
    for (const StationRow& row : line->stations()) text << " " << row.name << "@" << row.km10;
    text << "\n";
  }
  return text.str();
}

// What every route found must be: its legs joined at names, each with a
// length, no name passed twice.
void expectWellFormed(const Network& network, const LegRoute& route) {
  std::set<std::string> seen;
  for (const RouteStop& stop : route.stops()) {
    const Leg& leg = route.legs[static_cast<std::size_t>(stop.leg)];
    EXPECT_TRUE(seen.insert(leg.line->station(stop.station).name).second) << "a name passed twice";
  }
  for (std::size_t i = 0; i < route.legs.size(); ++i) {
    const Leg& leg = route.legs[i];
    EXPECT_GT(leg.lengthKm10(), 0) << "leg " << i;
    if (i == 0) continue;
    const Leg& before = route.legs[i - 1];
    EXPECT_EQ(before.line->station(before.exit).name, leg.line->station(leg.entry).name) << "leg " << i;
    EXPECT_TRUE(before.line != leg.line || before.exit != leg.entry) << "leg " << i << " goes on where it began";
  }
  (void)network;
}

void expectAsExhaustive(const Network& network, const std::string& from, const std::string& to,
                        const std::vector<std::string>& vias) {
  std::optional<Found> expected = Exhaustive(network, to, vias).from(from);
  RouteResult result = shortestRoute(network, from, to, vias);
  if (!expected) {
    EXPECT_FALSE(result.found()) << "found " << result.route.lengthKm10();
    if (!result.found()) {
      EXPECT_TRUE(result.refusal.code ==
                      (vias.empty() ? RouteRefusalCode::NoRoute : RouteRefusalCode::ViaNotPassable) ||
                  result.refusal.code == RouteRefusalCode::NoRoute)
          << "refused with code " << static_cast<int>(result.refusal.code);
    }
    return;
  }
  ASSERT_TRUE(result.found()) << "refused with code " << static_cast<int>(result.refusal.code);
  EXPECT_EQ(result.route.lengthKm10(), expected->km10);
  EXPECT_EQ(result.route.legCount(), static_cast<int>(expected->legs.size()));
  EXPECT_EQ(keysOf(network, result.route), expected->legs);
  expectWellFormed(network, result.route);
}

TEST(RouteSearch, IsTheBestOfEverySimplePathOnGeneratedNetworks) {
  Seeded random(20261221);
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<SharedLine> lines = generatedLines(random);
    Network network(lines);
    SCOPED_TRACE("trial " + std::to_string(trial) + "\n" + describe(lines));
    const std::vector<std::string>& names = network.stationNames();
    for (int query = 0; query < 6; ++query) {
      const std::string& from = names[static_cast<std::size_t>(random.between(0, network.nameCount() - 1))];
      const std::string& to = names[static_cast<std::size_t>(random.between(0, network.nameCount() - 1))];
      if (from == to) continue;
      SCOPED_TRACE(from + " to " + to);
      expectAsExhaustive(network, from, to, {});
    }
  }
}

TEST(RouteSearch, ThroughViasIsTheBestOfEverySimplePathPassingThemInOrder) {
  Seeded random(7);
  for (int trial = 0; trial < 400; ++trial) {
    std::vector<SharedLine> lines = generatedLines(random);
    Network network(lines);
    SCOPED_TRACE("trial " + std::to_string(trial) + "\n" + describe(lines));
    const std::vector<std::string>& names = network.stationNames();
    auto anyName = [&]() { return names[static_cast<std::size_t>(random.between(0, network.nameCount() - 1))]; };
    for (int query = 0; query < 6; ++query) {
      std::string from = anyName();
      std::string to = anyName();
      std::vector<std::string> vias;
      int viaCount = random.between(1, 3);
      std::set<std::string> used{from, to};
      for (int v = 0; v < viaCount; ++v) {
        std::string via = random.chance(70) ? "J" + std::to_string(random.between(0, 4)) : anyName();
        if (network.nameId(via) >= 0 && used.insert(via).second) vias.push_back(via);
      }
      if (from == to || vias.empty()) continue;
      std::string viaList;
      for (const std::string& via : vias) viaList += " " + via;
      SCOPED_TRACE(from + " to " + to + " by" + viaList);
      expectAsExhaustive(network, from, to, vias);
    }
  }
}

// A grid of `rows` lines across and `columns` lines down, meeting at names
// "r_c", steps of 1 to 3 km10; a spur line from one name to a dead end "S",
// and a loop line from one name round "X" and "Y" back to it.
std::vector<SharedLine> gridLines(Seeded& random, int rows, int columns) {
  auto at = [](int r, int c) { return std::to_string(r) + "_" + std::to_string(c); };
  auto stepKm10 = [&]() { return random.chance(60) ? 2 : random.between(1, 3); };
  std::vector<SharedLine> lines;
  for (int r = 0; r < rows; ++r) {
    std::vector<std::pair<std::string, int>> stations;
    for (int c = 0, km10 = 0; c < columns; ++c, km10 += stepKm10()) stations.emplace_back(at(r, c), km10);
    lines.push_back(makeLine("H" + std::to_string(r), stations));
  }
  for (int c = 0; c < columns; ++c) {
    std::vector<std::pair<std::string, int>> stations;
    for (int r = 0, km10 = 0; r < rows; ++r, km10 += stepKm10()) stations.emplace_back(at(r, c), km10);
    lines.push_back(makeLine("V" + std::to_string(c), stations));
  }
  lines.push_back(makeLine("S", {{at(random.between(0, rows - 1), random.between(0, columns - 1)), 0}, {"S", 3}}));
  std::string knot = at(random.between(0, rows - 1), random.between(0, columns - 1));
  lines.push_back(makeLine("L", {{knot, 0}, {"X", 2}, {"Y", 4}, {knot, 6}}));
  return lines;
}

// Grids hold many routes of one length, and vias on the spur or the loop
// that no route passes without a name twice.
TEST(RouteSearch, ThroughViasOnGridsIsTheBestOfEverySimplePath) {
  Seeded random(31);
  for (int trial = 0; trial < 60; ++trial) {
    std::vector<SharedLine> lines = gridLines(random, random.between(2, 4), random.between(2, 4));
    Network network(lines);
    SCOPED_TRACE("trial " + std::to_string(trial) + "\n" + describe(lines));
    const std::vector<std::string>& names = network.stationNames();
    auto anyName = [&]() { return names[static_cast<std::size_t>(random.between(0, network.nameCount() - 1))]; };
    for (int query = 0; query < 8; ++query) {
      std::string from = anyName();
      std::string to = anyName();
      std::vector<std::string> vias;
      std::set<std::string> used{from, to};
      for (int v = random.between(1, 3); v > 0; --v) {
        std::string via = random.chance(40) ? std::string(random.chance(50)   ? "X"
                                                          : random.chance(50) ? "Y"
                                                                              : "S")
                                            : anyName();
        if (used.insert(via).second) vias.push_back(via);
      }
      if (from == to || vias.empty()) continue;
      std::string viaList;
      for (const std::string& via : vias) viaList += " " + via;
      SCOPED_TRACE(from + " to " + to + " by" + viaList);
      expectAsExhaustive(network, from, to, vias);
    }
  }
}

// A grid of 7 x 7 names, "r_c" 1.0 km apart, with the spur and the loop.
Network bigGrid() {
  std::vector<SharedLine> lines;
  auto at = [](int r, int c) { return std::to_string(r) + "_" + std::to_string(c); };
  for (int r = 0; r < 7; ++r) {
    std::vector<std::pair<std::string, int>> across, down;
    for (int c = 0; c < 7; ++c) across.emplace_back(at(r, c), 10 * c);
    for (int c = 0; c < 7; ++c) down.emplace_back(at(c, r), 10 * c);
    lines.push_back(makeLine("H" + std::to_string(r), across));
    lines.push_back(makeLine("V" + std::to_string(r), down));
  }
  lines.push_back(makeLine("S", {{at(3, 3), 0}, {"S", 10}}));
  lines.push_back(makeLine("L", {{at(0, 6), 0}, {"X", 10}, {"Y", 20}, {at(0, 6), 30}}));
  return Network(lines);
}

TEST(RouteSearch, ThroughViasOnABigGridEndsWithARouteOrARefusal) {
  Network network = bigGrid();
  RouteResult through = shortestRoute(network, "0_0", "6_6", {"3_4", "1_1"});
  ASSERT_TRUE(through.found());
  EXPECT_EQ(through.route.lengthKm10(), 220);  // 7 + 5 + 10 steps
  expectWellFormed(network, through.route);
  const struct {
    std::vector<std::string> vias;
    RouteRefusalCode code;
    const char* station;
  } cases[] = {
      {{"S"}, RouteRefusalCode::ViaNotPassable, "S"},              // the end of the spur
      {{"2_2", "S"}, RouteRefusalCode::ViaNotPassable, "S"},       // the same, after a via that passes
      {{"Y", "3_3", "X"}, RouteRefusalCode::ViaNotPassable, "Y"},  // in and out of the loop at one name
      {{"X", "Y"}, RouteRefusalCode::ViaSearchTooLong, ""},        // each via can be passed, not both
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vias.front());
    RouteResult result = shortestRoute(network, "0_0", "6_6", c.vias);
    EXPECT_EQ(result.refusal.code, c.code);
    EXPECT_EQ(result.refusal.station, c.station);
  }
}

// E: 甲 1.0 乙 1.0 丙 1.0 丁; R, a loop: 丙 1.0 戊 2.5 己 0.5 丙; F, apart: 庚 1.0 辛.
Network smallNetwork() {
  return Network({makeLine("E", {{sj("甲"), 0}, {sj("乙"), 10}, {sj("丙"), 20}, {sj("丁"), 30}}),
                  makeLine("R", {{sj("丙"), 0}, {sj("戊"), 10}, {sj("己"), 35}, {sj("丙"), 40}}),
                  makeLine("F", {{sj("庚"), 0}, {sj("辛"), 10}})});
}

TEST(RouteSearch, PassesTheNameOfBothEndsOfALoopWithoutLeavingIt) {
  Network network = smallNetwork();
  RouteResult result = shortestRoute(network, sj("己"), sj("戊"));
  ASSERT_TRUE(result.found());
  ASSERT_EQ(result.route.legCount(), 2);
  EXPECT_EQ(result.route.legs[0].line, network.lines()[1]);
  EXPECT_EQ(std::pair(result.route.legs[0].entry, result.route.legs[0].exit), std::pair(3, 4));
  EXPECT_EQ(std::pair(result.route.legs[1].entry, result.route.legs[1].exit), std::pair(1, 2));
  EXPECT_EQ(result.route.lengthKm10(), 15);
}

TEST(RouteSearch, RefusesWithACodeAndTheNameConcerned) {
  Network network = smallNetwork();
  const struct {
    const char* from;
    const char* to;
    std::vector<std::string> vias;
    RouteRefusalCode code;
    const char* station;
    const char* otherStation;
  } cases[] = {
      {"無", "甲", {}, RouteRefusalCode::StationUnknown, "無", ""},
      {"甲", "無", {}, RouteRefusalCode::StationUnknown, "無", ""},
      {"甲", "丁", {sj("無")}, RouteRefusalCode::StationUnknown, "無", ""},
      {"甲", "甲", {}, RouteRefusalCode::SameStation, "甲", ""},
      {"甲", "庚", {}, RouteRefusalCode::NoRoute, "甲", "庚"},
      {"甲", "丁", {sj("甲")}, RouteRefusalCode::ViaNotPassable, "甲", ""},
      {"甲", "丁", {sj("丁")}, RouteRefusalCode::ViaNotPassable, "丁", ""},
      {"甲", "戊", {sj("己"), sj("己")}, RouteRefusalCode::ViaNotPassable, "己", ""},
      {"甲", "丁", {sj("乙"), sj("庚")}, RouteRefusalCode::ViaNotPassable, "庚", ""},
      // Round the loop the other way, from its last station.
      {"乙", "戊", {sj("己")}, RouteRefusalCode::None, "", ""},
      // Out to 戊 and back would pass 丙 twice.
      {"甲", "丁", {sj("戊")}, RouteRefusalCode::ViaNotPassable, "戊", ""},
      {"甲", "丁", {sj("戊"), sj("庚")}, RouteRefusalCode::ViaNotPassable, "戊", ""},
      {"甲", "戊", {sj("己"), sj("乙")}, RouteRefusalCode::ViaNotPassable, "乙", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " to " + c.to);
    RouteResult result = shortestRoute(network, sj(c.from), sj(c.to), c.vias);
    EXPECT_EQ(result.refusal.code, c.code);
    EXPECT_EQ(result.refusal.station, sj(c.station));
    EXPECT_EQ(result.refusal.otherStation, sj(c.otherStation));
    EXPECT_EQ(result.found(), c.code == RouteRefusalCode::None);
    if (!result.found()) {
      EXPECT_TRUE(result.route.legs.empty());
    }
  }
}

}  // namespace
}  // namespace mizor
