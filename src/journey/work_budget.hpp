// The most work one question may ask of the engine: the stops of a route to
// be priced (the optimum prices every pair of them), and the journeys of a
// survey (one cell of its picture each). The server bounds both, as anyone
// who reaches it may ask; the command line prices what its user asks.
#pragma once

#include <cstdint>

#include "journey/journey.hpp"

namespace mizor::journey {

struct WorkBudget {
  int maxRouteStops = 0;            // 0: no bound
  std::int64_t maxSurveyCells = 0;  // 0: no bound
};

// A question over its budget; the message names the bound.
class OverBudget : public JourneyError {
 public:
  using JourneyError::JourneyError;
};

// Throw OverBudget when a route of `stops` stops is over the budget, for a
// journey or for a survey of every journey along it.
void checkRouteStops(int stops, const WorkBudget& budget);
void checkSurveyCells(int stops, const WorkBudget& budget);

}  // namespace mizor::journey
