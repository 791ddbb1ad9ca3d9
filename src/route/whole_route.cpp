/*
 * Stretches a route to the far ends of its lines, with farEnd picking the end on each line that
 * meets a junction.
 */
#include "route/whole_route.hpp"

namespace mizor {

int farEnd(const LineData& line, int junction, JunctionSide side) {
  int last = line.stationCount();
  if (junction == 1) return last;
  if (junction == last) return 1;
  if (side == JunctionSide::Lower) return 1;
  if (side == JunctionSide::Upper) return last;
  // Junction 4 of 10 has 6 stations above and 3 below, giving 10; junction 5 of 9 ties at 4 and
  // gives 1.
  return last - junction > junction - 1 ? last : 1;
}

Route wholeRoute(const Route& route, RouteSides sides) {
  Route whole = route;
  if (route.lineAlone()) {
    whole.placeEnds(1, route.line(1).stationCount());
    return whole;
  }
  whole.placeEnds(farEnd(route.line(1), route.junction(1), sides.line1),
                  farEnd(route.line(2), route.junction(2), sides.line2));
  return whole;
}

LegRoute wholeRoute(const SharedLine& line) { return LegRoute{{Leg{line, 1, line->stationCount()}}}; }

LegRoute wholeRoute(const SharedLine& line1, const SharedLine& line2, JunctionCandidate junction) {
  LegRoute route{{Leg{line1, farEnd(*line1, junction.station1), junction.station1}}};
  int end = farEnd(*line2, junction.station2);
  if (end != junction.station2) route.legs.push_back(Leg{line2, junction.station2, end});
  return route;
}

}  // namespace mizor
