// Locating the typed departure and arrival on the route: the departure on
// line 1 (else on line 2, which reverses the route), the arrival on the other
// line; the junction is refused as either end. Each located station's
// distance is taken as the caller measures it.
#pragma once

#include <cstdint>
#include <string>

#include "route/route.hpp"

namespace mizor {

struct StationQuery {
  std::string departureName;
  std::string arrivalName;
  int departureIndex = 0;          // station of line 1, never junction1
  std::int16_t departureKm10 = 0;  // as measured when located
  int arrivalIndex = 0;            // station of line 2, never junction2
  std::int16_t arrivalKm10 = 0;    // as measured when located
};

// The distance of station `station` of line `line` of the route, in the unit
// the caller prices in; it may raise a RunTimeError, which leaves the route
// and the query unchanged.
using StationMeasure = std::int16_t (*)(const Route& route, int line, int station);
// The distance as the station's line stores it.
inline std::int16_t storedKm10(const Route& route, int line, int station) {
  return route.line(line).station(station).km10;
}

// Why a question was refused: a name on neither line where it must be
// ("***該当駅なし"), or the junction as an end ("***経由駅は指定できません").
enum class StationRefusal { None, NotFound, Junction };

// Fills `query` from the two names (reversing the route first when the
// departure lies on line 2), places them as the route's ends and returns StationRefusal::None; or returns the
// refusal and changes neither the route nor the query. Each station is
// measured as soon as it is found, the departure before the arrival is looked up.
StationRefusal locateStations(Route& route, const std::string& departure, const std::string& arrival,
                              StationQuery& query, StationMeasure measure);

}  // namespace mizor
