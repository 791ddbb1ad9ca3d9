// The route of `mizor survey`: one line, or two lines joined at their first
// junction (or the one named with --via), its distance mode chosen as for a
// journey on the same lines (a local line alone in BothLocal).
#pragma once

#include <string>
#include <vector>

#include "cli/data_set.hpp"
#include "route/route.hpp"

namespace mizor::cli {

// Throws JourneyError naming what is wrong: a line file, two lines without a
// junction, a --via station that is not one of their junctions.
Route surveyedRoute(DataSet& data, const std::vector<std::string>& lines, const std::string& via);

}  // namespace mizor::cli
