#include "route/route.hpp"

#include <utility>

#include "route/route_texts.hpp"

namespace mizor {

const std::string& distanceLabel(DistanceMode mode) { return routeTexts().distanceLabels[static_cast<int>(mode)]; }

void resetDistanceMode(Route& route) {
  route.mode = DistanceMode::BothOperating;
}

void setDistanceMode(Route& route) {
  const std::string& kind1 = route.line1.kind;
  const std::string& kind2 = route.line2.kind;
  if (kind1 == localKind() && kind2 == trunkKind()) {
    route.junctionKm1 = toFareKm10(route.junctionKm1);
    route.mode = DistanceMode::Line1Converted;
  } else if (kind1 == trunkKind() && kind2 == localKind()) {
    route.junctionKm2 = toFareKm10(route.junctionKm2);
    route.mode = DistanceMode::Line2Converted;
  } else if (kind1 == localKind() && kind2 == localKind()) {
    route.mode = DistanceMode::BothLocal;
  }
}

void swapLines(Route& route) {
  std::swap(route.line1, route.line2);
  std::swap(route.junction1, route.junction2);
  std::swap(route.junctionKm1, route.junctionKm2);
  if (route.mode == DistanceMode::Line1Converted) {
    route.mode = DistanceMode::Line2Converted;
  } else if (route.mode == DistanceMode::Line2Converted) {
    route.mode = DistanceMode::Line1Converted;
  }
}

}  // namespace mizor
