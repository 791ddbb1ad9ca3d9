/*
 * Turns legs into a sequence of stops and finds a stop from its position. stopCount and stopAt
 * work by arithmetic on entry and exit numbers, without building the list that stops() makes. All
 * three must therefore count junctions alike: the first leg contributes its entry, later legs only
 * what follows theirs.
 */
#include "route/legs.hpp"

#include <cstdlib>

namespace mizor {

int Leg::lengthKm10() const { return std::abs(line->station(exit).km10 - line->station(entry).km10); }

std::vector<RouteStop> LegRoute::stops() const {
  std::vector<RouteStop> result;
  for (int index = 0; index < legCount(); ++index) {
    const Leg& leg = legs[static_cast<std::size_t>(index)];
    int step = leg.direction();
    int station = index == 0 ? leg.entry : leg.entry + step;
    // A later leg of no length adds nothing: its one station is the junction already listed.
    if (index > 0 && step == 0) continue;
    for (;; station += step) {
      result.push_back(RouteStop{static_cast<std::int16_t>(index), static_cast<std::int16_t>(station)});
      if (station == leg.exit || step == 0) break;
    }
  }
  return result;
}

int LegRoute::stopCount() const {
  int count = 0;
  for (std::size_t index = 0; index < legs.size(); ++index) {
    count += std::abs(legs[index].exit - legs[index].entry) + (index == 0 ? 1 : 0);
  }
  return count;
}

RouteStop LegRoute::stopAt(int position) const {
  int before = 0;  // the stops of the legs before this one
  for (std::size_t index = 0; index < legs.size(); ++index) {
    const Leg& leg = legs[index];
    int past = std::abs(leg.exit - leg.entry);  // the stops after the leg's entry
    // With legs 1 to 4 and 7 to 5, position 4 gives 4 - 4 + 1 = 1 on the second leg, station 6.
    int offset = position - before + (index == 0 ? 0 : 1);
    if (offset <= past) {
      return RouteStop{static_cast<std::int16_t>(index),
                       static_cast<std::int16_t>(leg.entry + leg.direction() * offset)};
    }
    before += past + (index == 0 ? 1 : 0);
  }
  // A position past the end gives the last exit; the route must have a leg.
  return RouteStop{static_cast<std::int16_t>(legs.size() - 1), static_cast<std::int16_t>(legs.back().exit)};
}

RouteStop LegRoute::startingAt(int position) const {
  RouteStop stop = stopAt(position);
  auto next = static_cast<std::size_t>(stop.leg) + 1;
  // A junction: the exit of its leg, a later leg of some length after it.
  while (next < legs.size() && stop.station == legs[next - 1].exit) {
    stop = RouteStop{static_cast<std::int16_t>(next), static_cast<std::int16_t>(legs[next].entry)};
    // A leg of no length ends where it starts, so the search goes on to the next one.
    if (legs[next].exit != legs[next].entry) break;
    ++next;
  }
  return stop;
}

int LegRoute::lengthKm10() const {
  int total = 0;
  for (const Leg& leg : legs) total += leg.lengthKm10();
  return total;
}

}  // namespace mizor
