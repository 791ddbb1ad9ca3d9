/*
 * Applies the stop limit and finds a repeated station name in a finished route.
 */
#include "route/route_rules.hpp"

#include <string_view>
#include <unordered_set>

namespace mizor {

RouteResult withinStopLimit(LegRoute route) {
  // Counted first, because the route is moved into the result.
  const int stops = route.stopCount();
  if (stops <= MaxRouteStops) return RouteResult{std::move(route), {}};
  RouteRefusal refusal;
  refusal.code = RouteRefusalCode::TooManyStops;
  refusal.number = stops;
  return refusedRoute(std::move(refusal));
}

std::string nameTwice(const LegRoute& route) {
  const std::vector<RouteStop> stops = route.stops();
  std::unordered_set<std::string_view> passed;
  passed.reserve(stops.size());
  for (const RouteStop& stop : stops) {
    const std::string& name = route.station(stop).name;
    // Insertion fails on a name already held, so stops A, B, C, B give B.
    if (!passed.insert(name).second) return name;  // the names live in the route's lines
  }
  return {};
}

}  // namespace mizor
