#include "route/legs.hpp"

#include <cstdlib>

namespace mizor {

int Leg::lengthKm10() const { return std::abs(line->station(exit).km10 - line->station(entry).km10); }

std::vector<RouteStop> LegRoute::stops() const {
  std::vector<RouteStop> result;
  for (int index = 0; index < legCount(); ++index) {
    const Leg& leg = legs[static_cast<std::size_t>(index)];
    int step = leg.direction();
    int station = index == 0 ? leg.entry : leg.entry + step;
    if (index > 0 && step == 0) continue;
    for (;; station += step) {
      result.push_back(RouteStop{static_cast<std::int16_t>(index), static_cast<std::int16_t>(station)});
      if (station == leg.exit || step == 0) break;
    }
  }
  return result;
}

int LegRoute::lengthKm10() const {
  int total = 0;
  for (const Leg& leg : legs) total += leg.lengthKm10();
  return total;
}

}  // namespace mizor
