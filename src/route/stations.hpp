// Locating the typed departure and arrival on the route: the departure on
// line 1 (else on line 2, which reverses the route), the arrival on the other
// line; the junction is refused as either end.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.hpp"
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

// Fills `query` from the two names (reversing the route first when the
// departure lies on line 2) and returns true; or prints "***該当駅なし" or
// "***経由駅は指定できません" on its own line, fills nothing and returns false.
bool locateStations(Console& console, Route& route, const std::string& departure, const std::string& arrival,
                    StationQuery& query);

}  // namespace mizor
