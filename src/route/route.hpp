// The dialogue's route: a line alone (one leg) or two lines joined at a
// junction (two legs), in the shape of every route (route/legs.hpp). Leg 0
// runs on line 1 (the departure side) to the junction, leg 1 on line 2 (the
// arrival side) from it; the departure and the arrival are placed on them as
// the question locates them. The distance mode says which line's distances
// are converted to fare-calculation distances.
#pragma once

#include <cstdint>
#include <string>

#include "route/legs.hpp"
#include "route/line_data.hpp"

namespace mizor {

enum class DistanceMode : std::uint8_t {
  BothOperating = 0,   // no conversion
  Line1Converted = 1,  // line 1 local, line 2 trunk
  Line2Converted = 2,  // line 1 trunk, line 2 local
  BothLocal = 3,       // both local (and a local line alone)
};

struct Route : LegRoute {
  Route() : LegRoute{{Leg{}}} {}

  std::int16_t junctionKm1 = 0;  // converted when mode is Line1Converted
  std::int16_t junctionKm2 = 0;  // converted when mode is Line2Converted
  DistanceMode mode = DistanceMode::BothOperating;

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
  // The junction's distance in the route's unit on line `number`.
  std::int16_t junctionKm(int number) const { return number == 1 ? junctionKm1 : junctionKm2; }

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

// A station's distance in the route's unit: converted by toFareKm10 when its
// line is the converted line of the mode, as stored otherwise.
inline std::int16_t routeKm10(const Route& route, int line, int station) {
  std::int16_t km10 = route.line(line).station(station).km10;
  bool converted = (route.mode == DistanceMode::Line1Converted && line == 1) ||
                   (route.mode == DistanceMode::Line2Converted && line == 2);
  return converted ? toFareKm10(km10) : km10;
}

// Reverses the route in place: the lines, the junction numbers and
// distances change places, and modes 1 and 2 trade places.
void swapLines(Route& route);

}  // namespace mizor
