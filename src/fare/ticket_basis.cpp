#include "fare/ticket_basis.hpp"

namespace mizor {

void resetDistanceMode(Route& route) { route.mode = DistanceMode::BothOperating; }

void setDistanceMode(Route& route) {
  const std::string& kind1 = route.line(1).kind;
  const std::string& kind2 = route.line(2).kind;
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

}  // namespace mizor
