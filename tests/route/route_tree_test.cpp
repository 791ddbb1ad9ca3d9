// The tree of shortest routes from one station: to every name it reaches,
// the route shortestRoute takes, on generated networks full of equally
// short routes (shared names, parallel lines, a loop) and on the bundled
// network; each route runs through the routes to the places before it.
#include "route/route_tree.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>

#include "files/file_input.hpp"
#include "route/route_search.hpp"
#include "support/seeded_random.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

SharedLine makeLine(const std::string& name, const std::vector<std::pair<std::string, int>>& stations) {
  std::vector<StationRow> rows;
  for (const auto& [station, km10] : stations) rows.push_back(StationRow{station, static_cast<std::int16_t>(km10)});
  return std::make_shared<const LineData>(name, "K", std::move(rows));
}

// 3 to 7 lines of 2 to 8 stations over a few shared names, steps mostly of
// 2 km10; the first line a loop; some lines copies of a stretch of another
// (the same ends and length, names of their own between).
std::vector<SharedLine> generatedLines(std::mt19937& random) {
  auto between = [&](int low, int high) { return test::uniformInt(random, low, high); };
  int lineCount = between(3, 7);
  int shared = between(2, 5);
  int own = 0;
  std::vector<SharedLine> lines;
  for (int l = 0; l < lineCount; ++l) {
    std::vector<std::pair<std::string, int>> stations;
    if (l > 0 && between(1, 100) <= 30) {
      const LineData& other = *lines[static_cast<std::size_t>(between(0, l - 1))];
      int first = between(1, other.stationCount() - 1);
      int last = between(first + 1, other.stationCount());
      int km10 = other.station(last).km10 - other.station(first).km10;
      if (other.station(first).name != other.station(last).name && km10 >= 2) {
        stations = {{other.station(first).name, 0}, {"p" + std::to_string(own++), 1}, {other.station(last).name, km10}};
        lines.push_back(makeLine("L" + std::to_string(l), stations));
        continue;
      }
    }
    int count = between(l == 0 ? 3 : 2, 8);
    std::set<std::string> onLine;
    int km10 = between(0, 3);
    for (int s = 0; s < count; ++s) {
      std::string name = "o" + std::to_string(own++);
      if (between(1, 100) <= 45) {
        std::string junction = "J" + std::to_string(between(0, shared - 1));
        if (onLine.insert(junction).second) name = junction;
      }
      if (l == 0 && s == count - 1) name = stations.front().first;
      stations.emplace_back(name, km10);
      km10 += between(1, 100) <= 70 ? 2 : between(1, 3);
    }
    lines.push_back(makeLine("L" + std::to_string(l), stations));
  }
  return lines;
}

// The tree's route to every name against shortestRoute's, and every stop
// of it reached through the tree's route to that stop's place.
void expectSearchRoutes(const Network& network, int departure) {
  RouteTree tree(network, departure);
  const std::string& from = network.stationNames()[static_cast<std::size_t>(departure)];
  for (int name = 0; name < network.nameCount(); ++name) {
    if (name == departure) continue;
    RouteResult searched = shortestRoute(network, from, network.stationNames()[static_cast<std::size_t>(name)]);
    int place = tree.arrivalPlace(name);
    ASSERT_EQ(searched.found(), place >= 0) << test::utf8(from) << " to " << name;
    if (place < 0) continue;
    LegRoute route = tree.routeTo(place);
    ASSERT_EQ(route.legCount(), searched.route.legCount()) << test::utf8(from) << " to " << name;
    for (int l = 0; l < route.legCount(); ++l) {
      const Leg& a = route.legs[static_cast<std::size_t>(l)];
      const Leg& b = searched.route.legs[static_cast<std::size_t>(l)];
      EXPECT_TRUE(a.line == b.line && a.entry == b.entry && a.exit == b.exit)
          << test::utf8(from) << " to " << test::utf8(network.stationNames()[static_cast<std::size_t>(name)])
          << ", leg " << l;
    }
    EXPECT_EQ(tree.stopIndex(place) + 1, route.stopCount());
    EXPECT_EQ(tree.stopIndex(tree.previousStop(place)) + 1, tree.stopIndex(place));
  }
}

TEST(RouteTree, EveryRouteIsTheSearchsOnGeneratedNetworks) {
  for (unsigned seed = 1; seed <= 400; ++seed) {
    std::mt19937 random(seed);
    Network network(generatedLines(random));
    for (int departure = 0; departure < network.nameCount(); ++departure) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      expectSearchRoutes(network, departure);
      if (HasFatalFailure() || HasNonfatalFailure()) return;
    }
  }
}

std::vector<SharedLine> bundledLines() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(MIZOR_BUNDLED_DATA)) {
    if (entry.path().extension() == ".DAT") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  FileInput files(MIZOR_BUNDLED_DATA);
  std::vector<SharedLine> lines;
  for (const std::string& name : names) {
    auto line = std::make_shared<LineData>();
    loadLineFile(files, test::sj(name), *line);
    lines.push_back(std::move(line));
  }
  return lines;
}

TEST(RouteTree, EveryRouteIsTheSearchsOnTheBundledNetwork) {
  Network network(bundledLines());
  // Every 97th name as the departure, and the two that head the data.
  for (int departure = 0; departure < network.nameCount(); departure += 97) expectSearchRoutes(network, departure);
  expectSearchRoutes(network, network.nameId(test::sj("東京")));
  expectSearchRoutes(network, network.nameId(test::sj("大阪")));
}

TEST(RouteTree, ANameOnNoRouteHasNoArrival) {
  Network network({makeLine("A", {{"a", 0}, {"b", 10}}), makeLine("B", {{"c", 0}, {"d", 10}})});
  RouteTree tree(network, network.nameId("a"));
  EXPECT_GE(tree.arrivalPlace(network.nameId("b")), 0);
  EXPECT_EQ(tree.arrivalPlace(network.nameId("c")), -1);
  EXPECT_EQ(tree.arrivalPlace(network.nameId("a")), -1);
}

}  // namespace
}  // namespace mizor
