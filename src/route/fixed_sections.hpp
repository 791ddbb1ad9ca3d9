// 経路特定区間: sections where a journey passing both ends is charged over one
// route whichever it rides. Each is given as the longer route's line (the
// whole line, end to end) and the lines of the route it is charged over,
// from the line's first station to its last.
#pragma once

#include <vector>

#include "route/legs.hpp"

namespace mizor {

struct FixedSection {
  SharedLine longer;                // ridden from end to end
  std::vector<SharedLine> charged;  // in order from longer's first station to its last
};

// The route to price: `route` with every leg that runs the whole of a
// section's longer line replaced by the charged route between the same ends,
// legs of one line that continue each other joined. A route that would then
// pass a name twice, or whose charged route cannot be made, is kept as it is.
LegRoute chargedRoute(const LegRoute& route, const std::vector<FixedSection>& sections);

}  // namespace mizor
