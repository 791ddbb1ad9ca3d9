// What every route keeps, whichever search found it: at most MaxRouteStops
// stops, and no name passed twice.
#include "route/route_rules.hpp"

#include <gtest/gtest.h>

#include "route/route_along_lines.hpp"
#include "route/route_search.hpp"

namespace mizor {
namespace {

// Lines of 300 stations 0.1 km apart, "s<line>_<n>", each line's last
// station the next one's first: a route along `count` of them from the
// first station has 300 + 299 (count - 1) stops.
std::vector<SharedLine> longLines(int count) {
  std::vector<SharedLine> made;
  for (int l = 0; l < count; ++l) {
    std::vector<StationRow> rows;
    for (int n = 0; n < MaxStations; ++n) {
      bool last = n + 1 == MaxStations;
      std::string name = "s" + std::to_string(last ? l + 1 : l) + "_" + std::to_string(last ? 0 : n);
      rows.push_back(StationRow{name, static_cast<std::int16_t>(n)});
    }
    made.push_back(std::make_shared<const LineData>("L" + std::to_string(l), "K", std::move(rows)));
  }
  return made;
}

// s3_102 is the 1,000th stop from s0_0, s3_103 the 1,001st.
TEST(RouteRules, BothSearchesRefuseARouteOfMoreStopsThanTheLimit) {
  std::vector<SharedLine> lines = longLines(4);
  Network network(lines);
  for (bool overNetwork : {false, true}) {
    SCOPED_TRACE(overNetwork ? "over the network" : "along the lines");
    auto route = [&](const char* to) {
      return overNetwork ? shortestRoute(network, "s0_0", to) : routeAlongLines(lines, "s0_0", to);
    };
    RouteResult most = route("s3_102");
    ASSERT_TRUE(most.found());
    EXPECT_EQ(most.route.stopCount(), MaxRouteStops);
    RouteResult over = route("s3_103");
    EXPECT_EQ(over.refusal.code, RouteRefusalCode::TooManyStops);
    EXPECT_EQ(over.refusal.number, MaxRouteStops + 1);
    EXPECT_TRUE(over.route.legs.empty());
  }
}

SharedLine line(const std::string& name, const std::vector<std::string>& stations) {
  std::vector<StationRow> rows;
  for (std::size_t i = 0; i < stations.size(); ++i)
    rows.push_back(StationRow{stations[i], static_cast<std::int16_t>(10 * i)});
  return std::make_shared<const LineData>(name, "K", std::move(rows));
}

TEST(RouteRules, ANameTwiceIsTheFirstStopOfANameSeenBefore) {
  SharedLine loop = line("R", {"a", "b", "c", "a"});
  SharedLine across = line("X", {"c", "d", "b"});
  const struct {
    LegRoute route;
    const char* twice;
  } cases[] = {
      {LegRoute{{Leg{loop, 2, 4}, Leg{loop, 1, 2}}}, "b"},    // b, c, a, then b again
      {LegRoute{{Leg{loop, 3, 4}, Leg{loop, 1, 2}}}, ""},     // into the loop's last a, on from its first
      {LegRoute{{Leg{loop, 1, 3}, Leg{across, 1, 3}}}, "b"},  // a, b, c, d, b
      {LegRoute{{Leg{loop, 1, 4}}}, "a"},                     // the whole loop
      {LegRoute{{Leg{across, 3, 1}, Leg{loop, 3, 4}}}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(nameTwice(c.route), c.twice);
}

}  // namespace
}  // namespace mizor
