// The distance mode of the dialogue's route, chosen from the kinds of its
// lines, and its distances in the route's unit.
#include "fare/ticket_basis.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "fare/fare_km.hpp"
#include "route/stations.hpp"
#include "support/joined_route.hpp"
#include "support/test_support.hpp"
#include "text/error_sites.hpp"
#include "text/run_time_error.hpp"

namespace mizor {
namespace {

using test::errorNumberOf;
using test::joinedRoute;
using test::sj;

// The site of the RunTimeError that `action` raises.
ErrorSite siteOf(const std::function<void()>& action) {
  // An action that raises nothing gives a default ErrorSite, and an exception of another type
  // passes through to the test.
  try {
    action();
  } catch (const RunTimeError& error) {
    return error.site();
  }
  return {};
}

TEST(DistanceMode, ChosenFromBothKinds) {
  // The two kinds of line, the mode they must give and the distance of the junction on each line
  // in the unit of that mode.
  struct Case {
    const char* kind1;
    const char* kind2;
    DistanceMode mode;
    std::int16_t junctionKm1;  // 123 stored, 135 converted
    std::int16_t junctionKm2;  // 45 stored, 50 converted
  };
  // Conversion multiplies by 1.1 and rounds to a tenth: 123 gives 135.3, so 135, and 45 gives
  // 49.5, so 50. Two local lines share one unit already, so neither is converted and both keep
  // their stored distances.
  const Case cases[] = {
      {"幹線", "幹線", DistanceMode::BothOperating, 123, 45},
      {"地交線", "幹線", DistanceMode::Line1Converted, 135, 45},
      {"幹線", "地交線", DistanceMode::Line2Converted, 123, 50},
      {"地交線", "地交線", DistanceMode::BothLocal, 123, 45},
      // A kind that is neither recognised text matches nothing.
      {"地交線", "幹", DistanceMode::BothOperating, 123, 45},
      {"幹", "地交線", DistanceMode::BothOperating, 123, 45},
      {"地", "幹線", DistanceMode::BothOperating, 123, 45},
      {"幹線", "地交線 ", DistanceMode::BothOperating, 123, 45},
      {"", "", DistanceMode::BothOperating, 123, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind1) + " / " + c.kind2);
    Route route = joinedRoute(c.kind1, c.kind2);
    EXPECT_EQ(distanceMode(route), c.mode);
    EXPECT_EQ(junctionKm10(route, 1), c.junctionKm1);
    EXPECT_EQ(junctionKm10(route, 2), c.junctionKm2);
    EXPECT_EQ(route.line(1).station(1).km10, 123);  // never converted in place
  }
}

TEST(DistanceMode, OfALineAloneIsLocalOnALocalLineOnly) {
  const std::pair<const char*, DistanceMode> cases[] = {
      {"地交線", DistanceMode::BothLocal},
      {"幹線", DistanceMode::BothOperating},
      {"地", DistanceMode::BothOperating},
  };
  for (const auto& [kind, mode] : cases) {
    SCOPED_TRACE(kind);
    Route route = joinedRoute(kind, "幹線");
    route.keepLineAlone();
    EXPECT_EQ(distanceMode(route), mode);
    EXPECT_EQ(routeKm10(route, 1, 1), 123);
  }
}

TEST(DistanceMode, TurningTheRouteRoundKeepsTheSamePhysicalLineConverted) {
  const std::pair<const char*, const char*> kinds[] = {
      {"幹線", "幹線"}, {"地交線", "幹線"}, {"幹線", "地交線"}, {"地交線", "地交線"}};
  for (const auto& [kind1, kind2] : kinds) {
    SCOPED_TRACE(std::string(kind1) + " / " + kind2);
    const Route before = joinedRoute(kind1, kind2);
    Route route = before;
    swapLines(route);
    // The converted line keeps its identity but changes its number, so Line1Converted and
    // Line2Converted trade places. The two modes that convert neither line stay as they are.
    DistanceMode traded = distanceMode(before) == DistanceMode::Line1Converted   ? DistanceMode::Line2Converted
                          : distanceMode(before) == DistanceMode::Line2Converted ? DistanceMode::Line1Converted
                                                                                 : distanceMode(before);
    EXPECT_EQ(distanceMode(route), traded);
    EXPECT_EQ(routeUnit(distanceMode(route)), routeUnit(distanceMode(before)));
    EXPECT_EQ(routeKm10(route, 2, 1), routeKm10(before, 1, 1));
    EXPECT_EQ(routeKm10(route, 1, 1), routeKm10(before, 2, 1));
    EXPECT_EQ(junctionKm10(route, 1), junctionKm10(before, 2));
  }
}

TEST(CheckJunctionKm, AJunctionBeyondFareCalculationKmIsErrorSixAsItIsRounded) {
  // 3000 km times 1.1 is beyond 3276.7 km: refused on the converted line
  // only, where the converted distance is rounded to 16 bits.
  Route route = joinedRoute("地交線", "幹線");
  // 30000 times 1.1 is 33000, above 32767, the largest value of a 16-bit integer.
  test::editLine(route, 1, [](LineData& line) { line.setStationKm10(1, 30000); });
  EXPECT_EQ(errorNumberOf([&] { checkJunctionKm(route); }), 6);
  ErrorSite site = siteOf([&] { checkJunctionKm(route); });
  EXPECT_EQ(site.module, site::Rounding.module);
  EXPECT_EQ(site.step, site::Rounding.step);

  Route operating = joinedRoute("幹線", "地交線");
  test::editLine(operating, 1, [](LineData& line) { line.setStationKm10(1, 30000); });
  EXPECT_EQ(errorNumberOf([&] { checkJunctionKm(operating); }), 0);
}

// 東線 (local) and 西線 (trunk) joined at 横浜: 東線's distances are
// converted (6.8 km -> 7.5 km).
Route eastWest() {
  Route route;
  route.setLine(
      1, LineData{sj("東線"), sj("地交線"), {{sj("東京"), 0}, {sj("品川"), 68}, {sj("横浜"), 288}, {sj("大船"), 465}}});
  route.setLine(2, LineData{sj("西線"), sj("幹線"), {{sj("八王子"), 0}, {sj("横浜"), 100}, {sj("町田"), 300}}});
  // Junctions are station indexes counted from 1: 横浜 is the third station of 東線 and the second of
  // 西線.
  route.setJunction(1, 3);
  route.setJunction(2, 2);
  return route;
}

TEST(LocateStationsInTheRouteUnit, DistancesFollowTheConvertedLineAcrossTheReversal) {
  {
    // Each block builds its own route, because locateStations may turn the route round and would
    // leave the next block with swapped lines.
    Route route = eastWest();
    StationQuery query;
    ASSERT_EQ(locateStations(route, sj("品川"), sj("町田"), query, routeKm10), StationRefusal::None);
    EXPECT_EQ(distanceMode(route), DistanceMode::Line1Converted);
    // 品川 lies at 68 on the local line, and 68 times 1.1 is 74.8, so 75. 町田 is on the trunk line
    // and keeps 300.
    EXPECT_EQ(query.departureKm10, 75);
    EXPECT_EQ(query.arrivalKm10, 300);
  }
  {
    Route route = eastWest();
    StationQuery query;
    ASSERT_EQ(locateStations(route, sj("町田"), sj("品川"), query, routeKm10), StationRefusal::None);
    EXPECT_EQ(distanceMode(route), DistanceMode::Line2Converted);
    EXPECT_EQ(junctionKm10(route, 2), toFareKm10(288));
    EXPECT_EQ(query.departureKm10, 300);
    EXPECT_EQ(query.arrivalKm10, 75);
    EXPECT_EQ(routeKm10(route, 2, query.arrivalIndex), 75);
  }
}

TEST(LocateStationsInTheRouteUnit, AConversionThatOverflowsIsErrorSixBeforeTheArrivalIsJudged) {
  Route route = eastWest();
  // 32000 times 1.1 is 35200, so converting 東京, the first station, overflows 16 bits.
  test::editLine(route, 1, [](LineData& line) { line.setStationKm10(1, 32000); });
  StationQuery query;
  // The departure's conversion fails before the arrival is found missing.
  for (const char* arrival : {"町田", "渋谷", "横浜"}) {
    SCOPED_TRACE(arrival);
    EXPECT_EQ(errorNumberOf([&] { locateStations(route, sj("東京"), sj(arrival), query, routeKm10); }), 6);
  }
  EXPECT_EQ(errorNumberOf([&] { locateStations(route, sj("町田"), sj("東京"), query, routeKm10); }), 6);
  // A departure from 町田 calls for turning the route, as the test above shows. The overflow must
  // leave the lines in their old order, so that a failed look-up does not change the caller's
  // route.
  EXPECT_EQ(route.line(1).lineName, sj("東線"));  // not turned round
}

}  // namespace
}  // namespace mizor
