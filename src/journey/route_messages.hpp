// The message of a route the engine refuses (UTF-8, Japanese), in the words
// of the command line's other journey errors.
#pragma once

#include <string>

#include "journey/data_set.hpp"
#include "route/route_refusal.hpp"

namespace mizor::journey {

// The names of `refusal` are shown through `data` (Shift-JIS to UTF-8).
std::string routeRefusalMessage(DataSet& data, const RouteRefusal& refusal);

}  // namespace mizor::journey
