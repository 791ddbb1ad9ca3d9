// The route of a journey asked on the command line, as legs from the
// departure to the arrival. One line: the journey along it. Two lines: the
// departure's line to the arrival's, joined at the junction that makes the
// shortest route (or the one asked for with --via), the stations located as
// the dialogue locates them (the route reversed when the departure lies on
// the second line); a journey with an end at that junction, or with both ends
// on one of the lines, goes along that one line.
#pragma once

#include <string>
#include <vector>

#include "journey/data_set.hpp"
#include "journey/journey.hpp"
#include "route/legs.hpp"

namespace mizor::journey {

struct PlannedJourney {
  LegRoute route;  // its first stop the departure, its last the arrival
};

// Throws JourneyError naming what is wrong: a line file, a name, a station
// on no line of the route, two lines without a junction (there), the same
// station at both ends, the same line twice in a row.
PlannedJourney planJourney(DataSet& data, const JourneyRequest& request);

// The whole route of one line (its first station to its last), or of two
// lines joined at their first junction or at `via` (UTF-8; empty: the
// first): line 1 from its far end to the junction, then line 2 away from it
// (where the junction lies inside a line, the side with more stations).
// Throws JourneyError for a line file, two lines without a junction, a `via`
// that is not one.
LegRoute plannedRoute(DataSet& data, const std::vector<std::string>& lines, const std::string& via);

}  // namespace mizor::journey
