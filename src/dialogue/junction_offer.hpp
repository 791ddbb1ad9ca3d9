// The junction offer: every pair of stations of the same name is offered in
// order (line-1 station number first, then line-2 station number) until the
// user accepts one, with a "#" for every 20 line-1 stations passed.
#pragma once

#include "console/console.hpp"
#include "route/route.hpp"

namespace mizor {

// Joins `route` at the pair the user accepts and returns true; or shows
// "経由駅なし", waits for a key and returns false.
bool chooseJunction(Console& console, Route& route);

}  // namespace mizor
