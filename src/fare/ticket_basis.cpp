#include "fare/ticket_basis.hpp"

#include "fare/fare_km.hpp"

namespace mizor {

DistanceMode distanceMode(const Route& route) {
  bool local1 = route.line(1).kind == localKind();
  if (route.lineAlone()) return local1 ? DistanceMode::BothLocal : DistanceMode::BothOperating;
  const LineKind& kind2 = route.line(2).kind;
  if (local1) {
    if (kind2 == trunkKind()) return DistanceMode::Line1Converted;
    if (kind2 == localKind()) return DistanceMode::BothLocal;
  } else if (route.line(1).kind == trunkKind() && kind2 == localKind()) {
    return DistanceMode::Line2Converted;
  }
  return DistanceMode::BothOperating;
}

std::int16_t routeKm10(const Route& route, int line, int station) {
  std::int16_t km10 = route.line(line).station(station).km10;
  DistanceMode mode = distanceMode(route);
  bool converted =
      (mode == DistanceMode::Line1Converted && line == 1) || (mode == DistanceMode::Line2Converted && line == 2);
  return converted ? toFareKm10(km10) : km10;
}

std::int16_t junctionKm10(const Route& route, int line) { return routeKm10(route, line, route.junction(line)); }

void checkJunctionKm(const Route& route) {
  junctionKm10(route, 1);
  junctionKm10(route, 2);
}

}  // namespace mizor
