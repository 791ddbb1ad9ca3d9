// What every route the engine answers keeps, whichever way it was found:
// at most MaxRouteStops stops, and no station name passed twice.
#pragma once

#include <string>

#include "route/legs.hpp"
#include "route/route_refusal.hpp"

namespace mizor {

// The most stops a route may have. Its split search prices every pair of
// stops once and keeps the prices (four bytes a pair), and the unlimited
// optimum a key for every pair (four bytes more), whose ticket counts hold
// 1,023 at most; a survey keeps every journey. Memory and time grow with the
// square of the stops: at 1,000, a split is about 15 MB and 0.01 s, a
// survey of the route 33 MB and 0.1 s; 5,000 stops would be 25 times that.
inline constexpr int MaxRouteStops = 1000;

// `route`, or TooManyStops (naming its stops) when it has more than MaxRouteStops.
RouteResult withinStopLimit(LegRoute route);

// The first name (Shift-JIS) that `route` passes a second time, its stops in
// route order (a junction is one stop, so a route that runs into a loop's
// last station and on from its first, of the same name, passes it once);
// empty when it passes every name once.
std::string nameTwice(const LegRoute& route);

}  // namespace mizor
