// The distance mode of a two-line route, chosen from the kinds of its lines.
#include "fare/ticket_basis.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/joined_route.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::errorNumberOf;
using test::sj;

// The test route with its distance mode chosen from its lines' kinds.
Route joinedRoute(const std::string& kind1, const std::string& kind2) {
  Route route = test::joinedRoute(kind1, kind2);
  resetDistanceMode(route);
  return route;
}

TEST(SetDistanceMode, ChoosesTheModeFromBothKinds) {
  struct Case {
    const char* kind1;
    const char* kind2;
    DistanceMode mode;
    std::int16_t junctionKm1;  // 123 stored, 135 converted
    std::int16_t junctionKm2;  // 45 stored, 50 converted
  };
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
    setDistanceMode(route);
    EXPECT_EQ(route.mode, c.mode);
    EXPECT_EQ(route.junctionKm1, c.junctionKm1);
    EXPECT_EQ(route.junctionKm2, c.junctionKm2);
  }
}

TEST(SetDistanceMode, ResetStartsFromBothOperating) {
  Route route = joinedRoute("地交線", "地交線");
  setDistanceMode(route);
  resetDistanceMode(route);
  EXPECT_EQ(route.mode, DistanceMode::BothOperating);
}

TEST(SetDistanceMode, AJunctionDistanceThatOverflowsIsErrorSix) {
  Route route = joinedRoute("地交線", "幹線");
  route.junctionKm1 = 30000;  // 3000 km times 1.1 is beyond 3276.7 km
  EXPECT_EQ(errorNumberOf([&] { setDistanceMode(route); }), 6);
}

}  // namespace
}  // namespace mizor
