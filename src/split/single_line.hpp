// Journeys along one line: the line's own question screen and loop, and the
// split search over the stations between the departure and the arrival.
#pragma once

#include "console/console.hpp"
#include "route/route.hpp"
#include "route/rule_tables.hpp"
#include "route/stations.hpp"

namespace mizor {

// Asks for a departure and an arrival on line 1 of `route` again and again,
// until either is left empty. A local line turns the mode to BothLocal.
void singleLineScreen(Console& console, Route& route, StationQuery& query, const RuleTables& rules);

// Prints the through distance and fare, tries every station strictly between
// the two and prints the report.
void evaluateSingleLineQuery(Console& console, Route& route, const StationQuery& query, const RuleTables& rules);

}  // namespace mizor
