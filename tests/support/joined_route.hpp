// A two-line route for the tests of its distances: line 1 of kind `kind1`
// and line 2 of kind `kind2` (UTF-8, "幹線" or "地交線"), each of two stations
// 甲 and 乙, joined at their first stations, which lie at 12.3 km and 4.5 km.
#pragma once

#include <cstdint>
#include <string>

#include "route/line_data.hpp"
#include "route/route.hpp"
#include "support/test_support.hpp"

namespace mizor::test {

inline LineData kindLine(const std::string& name, const std::string& kindUtf8, std::int16_t km10) {
  return LineData{name, sj(kindUtf8), {{sj("甲"), km10}, {sj("乙"), 0}}};
}

inline Route joinedRoute(const std::string& kind1, const std::string& kind2) {
  Route route;
  route.setLine(1, kindLine("L1", kind1, 123));
  route.setLine(2, kindLine("L2", kind2, 45));
  route.setJunction(1, 1);
  route.setJunction(2, 1);
  return route;
}

}  // namespace mizor::test
