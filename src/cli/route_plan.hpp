// The route of a journey asked on the command line, built as the dialogue
// builds it: one line, or two lines joined at their first junction (or the
// one asked for with --via), the stations located as the dialogue locates
// them (the route reversed when the departure lies on line 2). A journey the
// dialogue refuses on two lines (both stations on one of them, or the
// junction as an end) is answered on a route of that one line alone.
#pragma once

#include <string>
#include <vector>

#include "cli/data_set.hpp"
#include "cli/journey.hpp"
#include "route/route.hpp"
#include "split/ticket.hpp"

namespace mizor::cli {

struct PlannedJourney {
  Route route;  // its mode chosen; a local line alone in BothLocal
  Stop departure;
  Stop arrival;
  bool overJunction = false;  // departure on line 1, arrival on line 2
};

// Throws JourneyError naming what is wrong: a line file, a name, a station
// on no line of the route, two lines without a junction (there), the same
// station at both ends.
PlannedJourney planJourney(DataSet& data, const JourneyRequest& request);

// The route of one line alone, or of two lines joined at their first junction
// or at `via` (UTF-8; empty: the first), its mode chosen. Throws JourneyError
// for a line file, two lines without a junction, a `via` that is not one.
Route plannedRoute(DataSet& data, const std::vector<std::string>& lines, const std::string& via);

}  // namespace mizor::cli
