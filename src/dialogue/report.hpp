// The printing of a split search: the through distance and fare, the trace
// of every candidate, the report of the cheapest split and the highlight of
// the equally cheap split stations. Everything here prints what the search
// returned; nothing is priced.
#pragma once

#include <string>

#include "console/console.hpp"
#include "route/route.hpp"
#include "split/split_search.hpp"

namespace mizor {

// Prints `result` as far as the search got, then raises its RunTimeError,
// if it stopped on one. `ordinaryLabel` names the through
// ticket's distance when the ordinary tables priced it. The cursor stands at
// the start of a row.
void printSplitSearch(Console& console, const Route& route, const SplitResult& result,
                      const std::string& ordinaryLabel);

}  // namespace mizor
