// The route of a two-line journey: line 1 (the departure side) and line 2
// (the arrival side) joined at a junction, and the distance mode that says
// which line's distances are converted to fare-calculation distances.
#pragma once

#include <cstdint>
#include <string>

#include "route/line_data.hpp"

namespace mizor {

enum class DistanceMode : std::uint8_t {
  BothOperating = 0,   // no conversion; label "営業ｷﾛ"
  Line1Converted = 1,  // line 1 local, line 2 trunk; label "運賃計算ｷﾛ"
  Line2Converted = 2,  // line 1 trunk, line 2 local; label "運賃計算ｷﾛ"
  BothLocal = 3,       // both local (and a local line alone); label "地交線営業ｷﾛ"
};

struct Route {
  LineData line1;
  LineData line2;
  int junction1 = 0;             // station number on line 1
  int junction2 = 0;             // station number on line 2
  std::int16_t junctionKm1 = 0;  // converted when mode is Line1Converted
  std::int16_t junctionKm2 = 0;  // converted when mode is Line2Converted
  DistanceMode mode = DistanceMode::BothOperating;

  const LineData& line(int number) const { return number == 1 ? line1 : line2; }
  // The junction's station number and distance in the route's unit on line `number`.
  int junction(int number) const { return number == 1 ? junction1 : junction2; }
  std::int16_t junctionKm(int number) const { return number == 1 ? junctionKm1 : junctionKm2; }
};

// A station of a route: line 1 or 2 and its station number there. The
// junction is (1, junction1) or, equally, (2, junction2).
struct Stop {
  std::int8_t line = 1;
  std::int16_t station = 0;
  friend bool operator==(const Stop&, const Stop&) = default;
};

// Whether `stop` is the junction (on either line).
inline bool isJunction(const Route& route, Stop stop) { return stop.station == route.junction(stop.line); }

// The stop on line `line` when it is the junction, else as it stands: the
// junction has a name on each line.
inline Stop onLine(const Route& route, Stop stop, int line) {
  if (stop.line == line || !isJunction(route, stop)) return stop;
  return Stop{static_cast<std::int8_t>(line), static_cast<std::int16_t>(route.junction(line))};
}

// The unit of a mode's distances: "営業ｷﾛ", "運賃計算ｷﾛ" or "地交線営業ｷﾛ" (Shift-JIS).
const std::string& distanceLabel(DistanceMode mode);

// Mode 0, as set when line 1 begins to load.
void resetDistanceMode(Route& route);

// Chooses the mode from the two kinds and converts the junction distance of
// the local line when the other is trunk.
void setDistanceMode(Route& route);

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
