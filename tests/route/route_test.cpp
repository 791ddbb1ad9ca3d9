#include "route/route.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "support/joined_route.hpp"
#include "support/test_support.hpp"
#include "text/run_time_error.hpp"

namespace mizor {
namespace {

using test::sj;

using test::errorNumberOf;

using test::joinedRoute;

TEST(RouteKm10, ConvertsOnlyTheConvertedLine) {
  struct Case {
    DistanceMode mode;
    std::int16_t line1;  // station 1 of line 1 lies at 12.5 km
    std::int16_t line2;  // station 1 of line 2 lies at 12.5 km
  };
  const Case cases[] = {
      {DistanceMode::BothOperating, 125, 125},
      {DistanceMode::Line1Converted, 138, 125},
      {DistanceMode::Line2Converted, 125, 138},
      {DistanceMode::BothLocal, 125, 125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)));
    Route route = joinedRoute("幹線", "幹線");
    test::editLine(route, 1, [](LineData& line) { line.setStationKm10(1, 125); });
    test::editLine(route, 2, [](LineData& line) { line.setStationKm10(1, 125); });
    route.mode = c.mode;
    EXPECT_EQ(routeKm10(route, 1, 1), c.line1);
    EXPECT_EQ(routeKm10(route, 2, 1), c.line2);
    EXPECT_EQ(route.line(1).station(1).km10, 125);  // never converted in place
  }
}

TEST(RouteKm10, AConversionThatOverflowsIsErrorSix) {
  Route route = joinedRoute("幹線", "地交線");
  test::editLine(route, 2, [](LineData& line) { line.setStationKm10(1, 32767); });
  route.mode = DistanceMode::Line2Converted;
  EXPECT_EQ(routeKm10(route, 1, 1), 123);
  EXPECT_EQ(errorNumberOf([&] { routeKm10(route, 2, 1); }), 6);
}

TEST(SwapLines, ExchangesTheLinesAndKeepsTheSamePhysicalLineConverted) {
  struct Case {
    DistanceMode before;
    DistanceMode after;
  };
  const Case cases[] = {
      {DistanceMode::BothOperating, DistanceMode::BothOperating},
      {DistanceMode::Line1Converted, DistanceMode::Line2Converted},
      {DistanceMode::Line2Converted, DistanceMode::Line1Converted},
      {DistanceMode::BothLocal, DistanceMode::BothLocal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.before)));
    Route route = joinedRoute("地交線", "幹線");
    test::editLine(route, 1, [](LineData& line) { line.addStation({sj("丙"), 200}); });
    route.setJunction(1, 3);
    route.junctionKm1 = 200;
    route.mode = c.before;
    const Route before = route;

    swapLines(route);
    EXPECT_EQ(route.mode, c.after);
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
    EXPECT_EQ(route.junctionKm1, 45);
    EXPECT_EQ(route.junctionKm2, 200);
    // The station of the former line 1 is converted exactly when it was before.
    EXPECT_EQ(routeKm10(route, 2, 1), routeKm10(before, 1, 1));
    EXPECT_EQ(routeKm10(route, 1, 1), routeKm10(before, 2, 1));

    swapLines(route);
    EXPECT_EQ(route.mode, c.before);
    EXPECT_EQ(route.line(1).lineName, "L1");
    EXPECT_EQ(route.junction(1), 3);
    EXPECT_EQ(route.junctionKm1, 200);
  }
}

}  // namespace
}  // namespace mizor
