// The whole routes of a two-line question, one for each pair of the
// junction's sides that gives other ends: the orders in which the dialogue's
// journeys over those lines can be asked.
#pragma once

#include <algorithm>
#include <vector>

#include "route/route.hpp"
#include "route/whole_route.hpp"

namespace mizor::test {

inline std::vector<Route> distinctOrders(const Route& route) {
  std::vector<Route> orders;
  auto sameEnds = [](const Route& a, const Route& b) {
    return a.legs.front().entry == b.legs.front().entry && a.legs.back().exit == b.legs.back().exit;
  };
  for (JunctionSide side1 : {JunctionSide::Lower, JunctionSide::Upper}) {
    for (JunctionSide side2 : {JunctionSide::Lower, JunctionSide::Upper}) {
      Route order = wholeRoute(route, {side1, side2});
      if (std::none_of(orders.begin(), orders.end(), [&](const Route& o) { return sameEnds(o, order); })) {
        orders.push_back(order);
      }
    }
  }
  return orders;
}

}  // namespace mizor::test
