// The split search of a journey over two lines joined at their junction.
#pragma once

#include "console/console.hpp"
#include "split/pricing.hpp"

namespace mizor {

// Prints the through distance and fare, tries every station strictly between
// the departure and the arrival in route order (line-1 stations, the junction,
// line-2 stations) and prints the report. The cursor stands at the start of
// the row below the arrival prompt.
void evaluateTwoLineQuery(Console& console, const PricingContext& context);

}  // namespace mizor
