// Routes for the optimum's tests: generated from a seed (short lines, random
// kinds, distances, junction places and rule tables that name the route's
// stations), and the journeys of a route.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "fare/rule_tables.hpp"
#include "route/junction.hpp"
#include "route/route.hpp"
#include "split/placed_journey.hpp"
#include "split/ticket.hpp"
#include "support/seeded_random.hpp"
#include "support/test_support.hpp"

namespace mizor::test {

struct MadeRoute {
  Route route;
  RuleTables rules;
};

struct RouteShape {
  int minStations = 3;  // per line
  int maxStations = 6;
  bool twoLines = true;
};

struct Journey {
  LineStation departure;
  LineStation arrival;
};

// The steps of makeRoute.
namespace made_route {

inline int uniform(std::mt19937& rng, int low, int high) { return test::uniformInt(rng, low, high); }

// Mostly short steps, some long ones, so that zone thresholds (100.0 and
// 200.0 km), the loop and special-section limits and the local table's end
// (1200.0 km) fall inside routes; a line stays under 1500.0 km, so that no
// distance overflows 16 bits.
inline std::int16_t step(std::mt19937& rng, int km10SoFar) {
  int kind = uniform(rng, 0, 9);
  if (km10SoFar > 8000 || kind < 6) return static_cast<std::int16_t>(uniform(rng, 5, 80));
  if (kind < 9) return static_cast<std::int16_t>(uniform(rng, 100, 1200));
  return static_cast<std::int16_t>(uniform(rng, 4000, 7000));
}

inline LineData makeLine(std::mt19937& rng, const std::string& prefix, int count, int junction) {
  LineData line;
  line.lineName = prefix;
  line.kind = uniform(rng, 0, 2) == 0 ? localKind() : trunkKind();
  int km10 = 0;
  for (int k = 1; k <= count; ++k) {
    if (k > 1) km10 += step(rng, km10);
    std::string name = k == junction ? "J" : prefix + std::to_string(k);
    line.addStation({name, static_cast<std::int16_t>(km10)});
  }
  return line;
}

inline int junctionPlace(std::mt19937& rng, int count, bool first) {
  int where = uniform(rng, 0, 3);
  if (where == 0 && count > 2) return uniform(rng, 2, count - 1);  // inside, stations on both sides
  if (where == 1) return first ? count : 1;                        // the other end
  return first ? 1 : count;
}

// Names `station` of `line` after a zone centre, so that the zone's centre is on the route.
inline void rename(LineData& line, int station, const std::string& name) {
  if (line.station(station).name != "J") {
    line.renameStation(station, name);
  }
}

// The station `station` and up to two neighbours each side, in the zone `zone`.
inline void addZone(RuleTables& rules, const LineData& line, int station, const std::string& zone) {
  for (int k = station - 2; k <= station + 2; ++k) {
    if (k >= 1 && k <= line.stationCount()) rules.add(CityZone{line.station(k).name, zone});
  }
}

inline const LineData& someLine(std::mt19937& rng, const Route& route) {
  return route.line(2).stationCount() > 0 && uniform(rng, 0, 1) ? route.line(2) : route.line(1);
}

inline void makeRules(std::mt19937& rng, MadeRoute& made) {
  Route& route = made.route;
  RuleTables& rules = made.rules;
  int tokyoLine = uniform(rng, 0, 1) && route.line(2).stationCount() > 0 ? 2 : 1;
  int tokyo = uniform(rng, 1, route.line(tokyoLine).stationCount());
  editLine(route, tokyoLine, [&](LineData& line) { rename(line, tokyo, sj("東京")); });
  addZone(rules, route.line(tokyoLine), tokyo, sj("山手線"));
  int osakaLine = uniform(rng, 0, 1) && route.line(2).stationCount() > 0 ? 2 : 1;
  int osaka = uniform(rng, 1, route.line(osakaLine).stationCount());
  if (osakaLine != tokyoLine || osaka != tokyo) {
    editLine(route, osakaLine, [&](LineData& line) { rename(line, osaka, sj("大阪")); });
  }
  addZone(rules, route.line(osakaLine), osaka, sj("環状線"));
  const LineData& cityLine = someLine(rng, route);
  int centre = uniform(rng, 1, cityLine.stationCount());
  addZone(rules, cityLine, centre, cityLine.station(centre).name);
  const LineData& memberLine = someLine(rng, route);
  rules.add(
      CityZone{memberLine.station(uniform(rng, 1, memberLine.stationCount())).name, cityLine.station(centre).name});
  for (int k = uniform(rng, 0, 4); k > 0; --k) {
    const LineData& a = someLine(rng, route);
    const LineData& b = someLine(rng, route);
    rules.add(SpecialSection{a.station(uniform(rng, 1, a.stationCount())).name,
                             b.station(uniform(rng, 1, b.stationCount())).name,
                             static_cast<std::int16_t>(uniform(rng, 10, 150) * 10)});
  }
  for (const LineData* line : {&route.line(1), &route.line(2)}) {
    for (const StationRow& row : line->stations()) {
      if (uniform(rng, 0, 2) > 0) rules.add(TrainZoneStation{row.name});
    }
  }
}

}  // namespace made_route

inline MadeRoute makeRoute(unsigned seed, RouteShape shape) {
  using namespace made_route;
  std::mt19937 rng(seed);
  MadeRoute made;
  Route& route = made.route;
  int count1 = uniform(rng, shape.minStations, shape.maxStations);
  if (!shape.twoLines) {
    route.setLine(1, makeLine(rng, "A", count1, 0));
  } else {
    int count2 = uniform(rng, shape.minStations, shape.maxStations);
    int junction1 = junctionPlace(rng, count1, false);
    int junction2 = junctionPlace(rng, count2, true);
    route.setLine(1, makeLine(rng, "A", count1, junction1));
    route.setLine(2, makeLine(rng, "B", count2, junction2));
  }
  makeRules(rng, made);
  if (shape.twoLines) {
    joinAt(route, JunctionCandidate{route.line(1).find("J"), route.line(2).find("J")});
  }
  return made;
}

// Every journey of the route: along one line either way, or from line 1
// over the junction to line 2.
inline std::vector<Journey> allJourneys(const Route& route) {
  std::vector<LineStation> stops;
  for (int line = 1; line <= 2; ++line) {
    for (int k = 1; k <= route.line(line).stationCount(); ++k) {
      if (line == 2 && k == route.junction(2)) continue;
      stops.push_back(LineStation{line, k});
    }
  }
  bool twoLines = !route.lineAlone();
  auto onBoth = [&](LineStation s) { return twoLines && s.line == 1 && s.station == route.junction(1); };
  std::vector<Journey> journeys;
  for (LineStation a : stops) {
    for (LineStation b : stops) {
      if (a == b) continue;
      bool oneLine = a.line == b.line || onBoth(a) || onBoth(b);
      if (oneLine || (a.line == 1 && b.line == 2)) journeys.push_back({a, b});
    }
  }
  return journeys;
}

}  // namespace mizor::test
