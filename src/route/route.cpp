/*
 * Places the journey's ends on a route's legs and swaps its two lines.
 */
#include "route/route.hpp"

#include <utility>

namespace mizor {

const LineData& Route::noLine() {
  static const LineData none;
  return none;
}

void Route::setLine(int number, LineData line) { setLine(number, std::make_shared<const LineData>(std::move(line))); }

void Route::placeEnds(int departure, int arrival) {
  legs.front().entry = departure;
  legs.back().exit = arrival;
}

// Needs two legs. The departure and arrival numbers stay where they were.
void swapLines(Route& route) {
  std::swap(route.legs[0].line, route.legs[1].line);
  std::swap(route.legs[0].exit, route.legs[1].entry);
}

}  // namespace mizor
