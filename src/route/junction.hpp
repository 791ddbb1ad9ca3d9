// The search for the junction of two loaded lines: every pair of stations of
// the same name is offered in order (line-1 station number first, then line-2
// station number) until the user accepts one.
#pragma once

#include "console/console.hpp"
#include "route/route.hpp"

namespace mizor {

// Fills the junction of `route` (numbers and stored distances) and returns
// true; or shows "経由駅なし", waits for a key and returns false.
bool findJunction(Console& console, Route& route);

}  // namespace mizor
