// The route of a journey along lines given in travel order (the command
// line's -l LINE, N times), joined at the junctions that make it shortest or
// at the junctions named as vias (one a junction, all of them or none).
//
// - One line: one leg from the departure's first station of its name to the
//   arrival's.
// - Two lines: for each junction candidate (junctionCandidates: line-1
//   station order, then line-2 order; with a via, those of its name) the
//   route the dialogue's rules make of it: the departure on line 1 and the
//   arrival on line 2, or the departure on line 2 and the arrival on line 1
//   (the route turned round: its first leg on line 2), neither end at the
//   junction; else, when an end is the junction or both ends lie on one
//   line, one leg along the first of the two lines that holds both. The
//   shortest is taken; of equally short ones the first candidate.
// - Three or more: the departure's first station of its name on the first
//   line, the arrival's on the last, a junction between each line and the
//   next; the shortest, and of equally short ones the first when compared
//   junction by junction in candidate order.
// No route has a leg of no length. The route taken is refused when it has
// more than MaxRouteStops stops or passes a name twice (route_rules.hpp: a
// junction is one stop); another way of joining the lines is not sought
// then, the vias name one. Ends are found by their first station of the name.
//
// A line given twice in a row is joined to itself at two stations of one
// name (a loop's station at both ends); any other is refused.
//
// Refusals, checked in this order: SameLineTwice; ViaCount (vias given, but
// not one a junction); NoJunction, ViaNotJunction (the first pair of lines
// in travel order); StationNotOnLine (one line; 3+ lines: the departure on
// the first, the arrival on the last) or StationNotOnLines (two lines), the
// departure first; SameStation; ZeroLengthLeg (every way of joining has a
// leg of no length; named: the line of the first one met, junction
// candidates in order, legs in travel order); TooManyStops (naming the
// stops); StationTwice (the first name the route passes again).
#pragma once

#include <string>
#include <vector>

#include "route/legs.hpp"
#include "route/route_refusal.hpp"

namespace mizor {

// Names are Shift-JIS; `lines` holds at least one line. The legs share the lines given.
RouteResult routeAlongLines(const std::vector<SharedLine>& lines, const std::string& from, const std::string& to,
                            const std::vector<std::string>& vias = {});

}  // namespace mizor
