/*
 * Turns the typed departure and arrival into the route's ends, finishing both lookups, measuring
 * included, before it writes anything, so a refusal or an error thrown while measuring leaves
 * route and query as they were.
 */
#include "route/stations.hpp"

namespace mizor {

namespace {

struct Found {
  StationRefusal refusal = StationRefusal::None;
  int index = 0;
  std::int16_t km10 = 0;
};

// Looks for `name` on line `line` of the route; the junction is refused.
Found lookUp(const Route& route, int line, const std::string& name, StationMeasure measure) {
  int index = route.line(line).find(name);
  if (index == 0) return {StationRefusal::NotFound};
  if (index == route.junction(line)) return {StationRefusal::Junction};
  return {StationRefusal::None, index, measure(route, line, index)};
}

}  // namespace

StationRefusal locateStations(Route& route, const std::string& departure, const std::string& arrival,
                              StationQuery& query, StationMeasure measure) {
  bool onLine1 = route.line(1).find(departure) != 0;
  Found from = lookUp(route, onLine1 ? 1 : 2, departure, measure);
  if (from.refusal != StationRefusal::None) return from.refusal;
  Found to = lookUp(route, onLine1 ? 2 : 1, arrival, measure);
  if (to.refusal != StationRefusal::None) return to.refusal;
  if (!onLine1) swapLines(route);
  route.placeEnds(from.index, to.index);
  query = StationQuery{departure, arrival, from.index, from.km10, to.index, to.km10};
  return StationRefusal::None;
}

}  // namespace mizor
