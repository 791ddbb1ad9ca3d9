// The whole route of one line, or of two lines joined at a junction: every
// journey asked along them lies within it. A line alone runs from its first
// station to its last. Two lines run along line 1 from its end away from the
// junction to the junction, then along line 2 away from it; where the
// junction lies inside a line, with stations on both sides, one side of it
// is taken (RouteSides) and the other is left out.
#pragma once

#include <cstdint>

#include "route/junction.hpp"
#include "route/legs.hpp"
#include "route/route.hpp"

namespace mizor {

// Which side of the junction the whole route takes on a line whose junction
// lies inside it: Longer (the side with more stations, the lower numbers on
// a tie), Lower (station numbers below the junction) or Upper.
enum class JunctionSide : std::uint8_t { Longer, Lower, Upper };
struct RouteSides {
  JunctionSide line1 = JunctionSide::Longer;
  JunctionSide line2 = JunctionSide::Longer;
};

// The far end of `line` from its junction station `junction`, on `side`.
int farEnd(const LineData& line, int junction, JunctionSide side = JunctionSide::Longer);

// The dialogue's route with its ends placed at the far ends of its lines
// from the junction (a line alone from station 1 to its last).
Route wholeRoute(const Route& route, RouteSides sides = {});

// The same as legs: one line from its first station to its last, or two
// lines joined at `junction`, each on its longer side (a second leg of no
// length left out).
LegRoute wholeRoute(const SharedLine& line);
LegRoute wholeRoute(const SharedLine& line1, const SharedLine& line2, JunctionCandidate junction);

}  // namespace mizor
