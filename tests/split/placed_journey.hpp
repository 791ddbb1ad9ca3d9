// Journeys of the dialogue's route as the tests name them: each end a line
// (1 or 2) and a station number on it, the junction being (1, junction 1) or,
// equally, (2, junction 2). A journey is placed as the route the engine
// prices: its legs run from the departure to the arrival, and its stops are
// positions in route order.
#pragma once

#include <stdexcept>
#include <string>

#include "route/route.hpp"

namespace mizor::test {

struct LineStation {
  int line = 1;
  int station = 0;
  friend bool operator==(const LineStation&, const LineStation&) = default;
};

inline LineStation at(int line, int station) { return LineStation{line, station}; }
inline std::string show(LineStation s) { return std::to_string(s.line) + ":" + std::to_string(s.station); }

// The stop at `position` of a route whose legs lie on lines 1 and 2 in turn
// (the junction as (1, junction 1): stopAt takes it on its earlier leg).
inline LineStation stationOf(const Route& route, int position) {
  RouteStop stop = route.stopAt(position);
  return at(stop.leg + 1, stop.station);
}

struct PlacedJourney {
  Route route;            // the whole route's lines and mode, its legs from the departure to the arrival
  int lines[2] = {1, 2};  // the line of the whole route that each leg lies on
  int junction1 = 0;      // the whole route's junction on line 1 and on line 2 (0: a line alone)
  int junction2 = 0;

  int last() const { return route.stopCount() - 1; }
  // The stop at `position`, the junction as (1, junction 1).
  LineStation station(int position) const {
    RouteStop stop = route.stopAt(position);
    LineStation s{lines[stop.leg], stop.station};
    return canonical(s);
  }
  // The position of `s` among the stops; -1 when the journey does not stop there.
  int position(LineStation s) const {
    s = canonical(s);
    for (int k = 0; k <= last(); ++k) {
      if (station(k) == s) return k;
    }
    return -1;
  }
  LineStation canonical(LineStation s) const {
    return junction2 != 0 && s.line == 2 && s.station == junction2 ? LineStation{1, junction1} : s;
  }
};

// The journey from `departure` to `arrival` along `route`: along one line
// when both lie on it (the junction lies on both), else from line 1 over the
// junction to line 2. Throws std::invalid_argument for the same stop twice
// or a journey from line 2 to line 1.
inline PlacedJourney placeJourney(const Route& route, LineStation departure, LineStation arrival) {
  PlacedJourney journey;
  bool twoLines = !route.lineAlone();
  journey.junction1 = twoLines ? route.junction(1) : 0;
  journey.junction2 = twoLines ? route.junction(2) : 0;
  auto isJunction = [&](LineStation s) { return twoLines && s.station == route.junction(s.line); };
  auto onLine = [&](LineStation s, int line) { return isJunction(s) ? LineStation{line, route.junction(line)} : s; };
  if (isJunction(departure)) departure = onLine(departure, arrival.line);
  if (isJunction(arrival)) arrival = onLine(arrival, departure.line);
  if (departure == arrival) throw std::invalid_argument("a journey needs two different stops");
  journey.route = route;
  if (departure.line == arrival.line) {
    journey.route.legs = {
        Leg{route.legs[static_cast<std::size_t>(departure.line) - 1].line, departure.station, arrival.station}};
    journey.lines[0] = departure.line;
    return journey;
  }
  if (departure.line != 1) throw std::invalid_argument("a journey over the junction runs from line 1 to line 2");
  journey.route.placeEnds(departure.station, arrival.station);
  return journey;
}

}  // namespace mizor::test
