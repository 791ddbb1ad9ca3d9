/*
 * Swaps a two-line route and then swaps it back, checking that each line's data and its junction
 * station number move together.
 */
#include "route/route.hpp"

#include <gtest/gtest.h>

#include "support/joined_route.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::joinedRoute;
using test::sj;

TEST(SwapLines, ExchangesTheLinesAndTheirJunctionStations) {
  Route route = joinedRoute("地交線", "幹線");
  // The added station makes the counts differ, 3 against 2, and gives the junction set next a
  // station 3 to stand on.
  test::editLine(route, 1, [](LineData& line) { line.addStation({sj("丙"), 200}); });
  route.setJunction(1, 3);

  swapLines(route);
  EXPECT_EQ(route.line(1).lineName, "L2");
  EXPECT_EQ(route.line(1).kind, sj("幹線"));
  EXPECT_EQ(route.line(1).stationCount(), 2);
  EXPECT_EQ(route.line(1).station(1).km10, 45);
  EXPECT_EQ(route.line(2).lineName, "L1");
  EXPECT_EQ(route.line(2).kind, sj("地交線"));
  EXPECT_EQ(route.line(2).stationCount(), 3);
  EXPECT_EQ(route.line(2).station(3).name, sj("丙"));
  EXPECT_EQ(route.junction(1), 1);
  EXPECT_EQ(route.junction(2), 3);

  // A second swap undoes the first: junctions 1 and 3 become 3 and 1.
  swapLines(route);
  EXPECT_EQ(route.line(1).lineName, "L1");
  EXPECT_EQ(route.junction(1), 3);
  EXPECT_EQ(route.junction(2), 1);
}

}  // namespace
}  // namespace mizor
