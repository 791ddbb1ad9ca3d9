// The dialogue's route: a line alone (one leg) or two lines joined at a
// junction (two legs), in the shape of every route (route/legs.hpp). Leg 0
// runs on line 1 (the departure side) to the junction, leg 1 on line 2 (the
// arrival side) from it; the departure and the arrival are placed on them as
// the question locates them.
#pragma once

#include <cstdint>
#include <string>

#include "route/legs.hpp"
#include "route/line_data.hpp"

namespace mizor {

struct Route : LegRoute {
  Route() : LegRoute{{Leg{}}} {}

  // Line 1 or 2 (an empty line where the route has none).
  const LineData& line(int number) const {
    const auto at = static_cast<std::size_t>(number) - 1;
    if (at < legs.size() && legs[at].line) [[likely]]
      return *legs[at].line;
    return noLine();
  }
  // The junction's station number on line `number`: the exit of leg 0, the entry of leg 1.
  // (0 for line 2 of a line alone).
  int junction(int number) const { return number == 1 ? legs[0].exit : legs.size() > 1 ? legs[1].entry : 0; }

  // Line `number` as loaded; shared, never changed afterwards.
  void setLine(int number, LineData line);
  // Setting line 2 makes the route two legs long.
  void setLine(int number, SharedLine line) {
    if (legs.size() < static_cast<std::size_t>(number)) legs.resize(static_cast<std::size_t>(number));
    legs[static_cast<std::size_t>(number) - 1].line = std::move(line);
  }
  // The junction's station number on line `number`.
  void setJunction(int number, int station) { (number == 1 ? legs[0].exit : legs[1].entry) = station; }
  // A line alone: the route has its first leg only.
  void keepLineAlone() { legs.resize(1); }
  bool lineAlone() const { return legCount() == 1; }
  // The journey's ends: the entry of leg 0 and the exit of the last leg.
  void placeEnds(int departure, int arrival);

 private:
  static const LineData& noLine();
};

// Reverses the route in place: the lines and the junction numbers change
// places.
void swapLines(Route& route);

}  // namespace mizor
