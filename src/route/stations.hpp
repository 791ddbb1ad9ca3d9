// Locating the typed departure and arrival on the route: the departure on
// line 1 (else on line 2, which reverses the route), the arrival on the other
// line; the junction is refused as either end.
#pragma once

#include <cstdint>
#include <string>

#include "route/route.hpp"

namespace mizor {

struct StationQuery {
  std::string departureName;
  std::string arrivalName;
  int departureIndex = 0;          // station of line 1, never junction1
  std::int16_t departureKm10 = 0;  // through routeKm10
  int arrivalIndex = 0;            // station of line 2, never junction2
  std::int16_t arrivalKm10 = 0;    // through routeKm10
};

// Why a question was refused: a name on neither line where it must be
// ("***該当駅なし"), or the junction as an end ("***経由駅は指定できません").
enum class StationRefusal { None, NotFound, Junction };

// Fills `query` from the two names (reversing the route first when the
// departure lies on line 2), places them as the route's ends and returns StationRefusal::None; or returns the
// refusal and changes neither the route nor the query.
StationRefusal locateStations(Route& route, const std::string& departure, const std::string& arrival,
                              StationQuery& query);

}  // namespace mizor
