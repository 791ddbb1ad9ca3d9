// Why a route cannot be made: the code and the names concerned, as the data
// holds them (Shift-JIS). The front ends choose the words.
#pragma once

#include <cstdint>
#include <string>

#include "route/legs.hpp"

namespace mizor {

enum class RouteRefusalCode : std::uint8_t {
  None,
  DistanceNotRising,  // `line`: its station `station` (number `number`) lies at or below the one before
  StationUnknown,     // `station` is on no line of the network
  StationNotOnLine,   // `station` is not on `line` (one line; 3+ lines: the first or the last)
  StationNotOnLines,  // `station` is on neither `line` nor `otherLine` (two lines)
  SameStation,        // the departure and the arrival are the same `station`
  NoRoute,            // no route joins `station` and `otherStation`
  ViaNotPassable,     // no route passes `station` (a via) in order without passing a name twice
  ViaSearchTooLong,   // the search through the vias ran out of its work before it could answer
  SameLineTwice,      // `line` is given twice in a row
  ZeroLengthLeg,      // every route along the lines given has a leg of no length, first on `line`
  NoJunction,         // `line` and `otherLine` share no station name
  ViaNotJunction,     // `station` is no junction of `line` and `otherLine`
  ViaCount,           // vias given for some junctions only: the lines have `number` junctions
  StationTwice,       // the route along the lines given passes `station` twice
  TooManyStops,       // the route has `number` stops, more than MaxRouteStops
};

struct RouteRefusal {
  RouteRefusalCode code = RouteRefusalCode::None;
  std::string station;       // Shift-JIS
  std::string otherStation;  // NoRoute: the arrival
  std::string line;          // Shift-JIS line names (LineData::lineName)
  std::string otherLine;
  int number = 0;  // DistanceNotRising: a station number; ViaCount: the junctions

  bool refused() const { return code != RouteRefusalCode::None; }
};

// A route, or why there is none (then `route` has no legs).
struct RouteResult {
  LegRoute route;
  RouteRefusal refusal;

  bool found() const { return !refusal.refused(); }
};

// A result holding only `refusal`.
inline RouteResult refusedRoute(RouteRefusal refusal) { return RouteResult{{}, std::move(refusal)}; }

}  // namespace mizor
