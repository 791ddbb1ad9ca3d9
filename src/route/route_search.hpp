// The shortest route over a network between two station names, optionally
// through via stations in order.
//
// A route's length is the sum of its legs' |km10(exit) - km10(entry)|. Among
// the routes that pass no name twice and have no leg of no length (legs on
// different lines, or two legs of one line joined where its name stands
// twice, as at the two ends of a loop), the search takes:
// 1. the shortest;
// 2. of those, the one with the fewest legs;
// 3. of those, the first when compared leg by leg from the departure: the
//    leg on the line with the lower index, then the lower entry station
//    number, then the lower exit station number.
// With vias, the route passes each of them, in the order given, as a
// junction or running through it; a via is no end of the route and is given
// once.
//
// Refusals (RouteResult::refusal): StationUnknown (an end or a via on no
// line; the departure checked first, then the arrival, then the vias),
// SameStation, NoRoute (the ends are not joined at all), ViaNotPassable (a
// via equal to an end or to another via; else the first via such that no
// route passes the vias up to it), ViaSearchTooLong (the search through the
// vias spent its budget of work before it could answer: networks of many
// junctions and vias that no route passes together), TooManyStops (the
// route found has more than MaxRouteStops stops, route_rules.hpp).
#pragma once

#include <string>
#include <vector>

#include "route/network.hpp"
#include "route/route_refusal.hpp"

namespace mizor {

// Names are Shift-JIS. The legs of the route share the network's lines.
RouteResult shortestRoute(const Network& network, const std::string& from, const std::string& to,
                          const std::vector<std::string>& vias = {});

}  // namespace mizor
