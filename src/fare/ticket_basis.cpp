/*
 * Chooses a route's distance mode from the kinds of its one or two lines, then measures stations
 * and junctions by it. The mode is worked out afresh on each call, so no state is kept between
 * them.
 */
#include "fare/ticket_basis.hpp"

#include "fare/fare_km.hpp"

namespace mizor {

DistanceMode distanceMode(const Route& route) {
  const LineKind& local = localKind();
  bool local1 = route.line(1).kind == local;
  if (route.lineAlone()) return local1 ? DistanceMode::BothLocal : DistanceMode::BothOperating;
  bool local2 = route.line(2).kind == local;
  if (local1 == local2) return local1 ? DistanceMode::BothLocal : DistanceMode::BothOperating;
  // One line local: converted when the other is a trunk line.
  const LineKind& other = route.line(local1 ? 2 : 1).kind;
  if (other != trunkKind()) return DistanceMode::BothOperating;
  return local1 ? DistanceMode::Line1Converted : DistanceMode::Line2Converted;
}

std::int16_t routeKm10(const Route& route, int line, int station) {
  std::int16_t km10 = route.line(line).station(station).km10;
  DistanceMode mode = distanceMode(route);
  bool converted =
      (mode == DistanceMode::Line1Converted && line == 1) || (mode == DistanceMode::Line2Converted && line == 2);
  return converted ? toFareKm10(km10) : km10;
}

std::int16_t junctionKm10(const Route& route, int line) { return routeKm10(route, line, route.junction(line)); }

// The results are dropped; the calls are made for the error that converting too long a distance
// raises.
void checkJunctionKm(const Route& route) {
  junctionKm10(route, 1);
  junctionKm10(route, 2);
}

}  // namespace mizor
