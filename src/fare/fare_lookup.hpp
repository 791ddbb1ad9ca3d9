// The fare look-up of one ticket, after its zone set-up: the special rules in
// their order (special section, loop table, train zone), each up to its own
// distance limit and only for a ticket wholly on trunk lines, and otherwise
// the trunk or the local table.
#pragma once

#include "fare/segment_fare.hpp"
#include "route/route.hpp"
#include "route/rule_tables.hpp"

namespace mizor {

// Writes `fare` and `rule` of the ticket and nothing else. Throws
// DistanceBeyondTable when the ordinary table refuses the distance.
void lookUpFare(SegmentFare& ticket, DistanceMode mode, const RuleTables& rules);

}  // namespace mizor
