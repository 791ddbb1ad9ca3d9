// What every route the engine answers keeps, whichever way it was found:
// at most MaxRouteStops stops, and no station name passed twice.
#pragma once

#include <string>

#include "route/legs.hpp"
#include "route/route_refusal.hpp"

namespace mizor {

// The most stops a route may have. Its split search prices every pair of
// stops once and keeps the prices (four bytes a pair), and the unlimited
// optimum keeps a key for every pair (four bytes more): 1,000 stops are
// about 6 MB and some 0.1 s of pricing; beyond that memory and time grow
// with the square of the stops (5,000 stops: 150 MB), and the optimum's
// keys hold no more tickets than 1,023.
inline constexpr int MaxRouteStops = 1000;

// `route`, or TooManyStops (naming its stops) when it has more than MaxRouteStops.
RouteResult withinStopLimit(LegRoute route);

// The first name (Shift-JIS) that `route` passes a second time, its stops in
// route order (a junction is one stop, so a route that runs into a loop's
// last station and on from its first, of the same name, passes it once);
// empty when it passes every name once.
std::string nameTwice(const LegRoute& route);

}  // namespace mizor
