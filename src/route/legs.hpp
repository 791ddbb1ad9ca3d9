// A route of any number of legs. A leg runs along one line from its entry
// station to its exit station (by station number, in either direction); the
// exit of a leg and the entry of the next are stations of the same name, the
// junction between them. Consecutive legs lie on different lines, except on
// a line where one name stands twice (a loop), which a route may pass as two
// legs of that line.
//
// The journey's stops in route order are the stations of the first leg from
// its entry to its exit, then those of each later leg after its entry: a
// junction is one stop. Stops and legs are counted from 0 (`RouteStop`).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "route/line_data.hpp"

namespace mizor {

// Lines are loaded once and shared, never changed afterwards.
using SharedLine = std::shared_ptr<const LineData>;

struct Leg {
  SharedLine line;
  int entry = 0;  // station number on `line`
  int exit = 0;

  // +1 along the line's station order, -1 against it (0: no length).
  int direction() const { return exit > entry ? 1 : exit < entry ? -1 : 0; }
  // |km(exit) - km(entry)|, operating km10, as a route search measures it.
  int lengthKm10() const;
};

// A stop of a route in route order: the leg it is taken on and its station
// number there. A junction is the exit of leg `leg` (and the entry of the next).
struct RouteStop {
  std::int16_t leg = 0;      // counted from 0
  std::int16_t station = 0;  // on the leg's line
};

struct LegRoute {
  std::vector<Leg> legs;

  int legCount() const { return static_cast<int>(legs.size()); }
  // The stops in route order, departure first (each junction once, as the
  // exit of its earlier leg).
  std::vector<RouteStop> stops() const;
  // Operating km10 of the whole route: the sum of its legs' lengths.
  int lengthKm10() const;

  // How many stops there are, and the stop at `position` (as stops() names it).
  int stopCount() const;
  RouteStop stopAt(int position) const;
  // The same stop as a ticket that starts there takes it: a junction on the
  // later of its two legs (stopAt gives the earlier, where a ticket ends).
  RouteStop startingAt(int position) const;
  // The station of a stop, on its leg's line.
  const StationRow& station(RouteStop stop) const {
    return legs[static_cast<std::size_t>(stop.leg)].line->station(stop.station);
  }
};

}  // namespace mizor
