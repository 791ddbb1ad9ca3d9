#include "route/route_rules.hpp"

#include <unordered_set>

namespace mizor {

RouteResult withinStopLimit(LegRoute route) {
  const int stops = route.stopCount();
  if (stops <= MaxRouteStops) return RouteResult{std::move(route), {}};
  RouteRefusal refusal;
  refusal.code = RouteRefusalCode::TooManyStops;
  refusal.number = stops;
  return refusedRoute(std::move(refusal));
}

std::string nameTwice(const LegRoute& route) {
  std::unordered_set<std::string> passed;
  for (const RouteStop& stop : route.stops()) {
    const LineData& line = *route.legs[static_cast<std::size_t>(stop.leg)].line;
    const std::string& name = line.station(stop.station).name;
    if (!passed.insert(name).second) return name;
  }
  return {};
}

}  // namespace mizor
