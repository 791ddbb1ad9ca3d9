#include "route/stations.hpp"

#include "text/sjis.hpp"

namespace mizor {

namespace {

enum class Refusal { None, NotFound, Junction };

struct Found {
  Refusal refusal = Refusal::None;
  int index = 0;
  std::int16_t km10 = 0;
};

// Looks for `name` on line `line` of the route; the junction is refused.
Found lookUp(const Route& route, int line, const std::string& name) {
  int index = route.line(line).find(name);
  if (index == 0) return {Refusal::NotFound};
  if (index == (line == 1 ? route.junction1 : route.junction2)) return {Refusal::Junction};
  return {Refusal::None, index, routeKm10(route, line, index)};
}

bool refuse(Console& console, Refusal refusal) {
  static const std::string notFound = sjis::literal("***該当駅なし");
  static const std::string junction = sjis::literal("***経由駅は指定できません");
  console.printText(refusal == Refusal::NotFound ? notFound : junction, true);
  return false;
}

}  // namespace

bool locateStations(Console& console, Route& route, const std::string& departure, const std::string& arrival,
                    StationQuery& query) {
  bool onLine1 = route.line1.find(departure) != 0;
  Found from = lookUp(route, onLine1 ? 1 : 2, departure);
  if (from.refusal != Refusal::None) return refuse(console, from.refusal);
  Found to = lookUp(route, onLine1 ? 2 : 1, arrival);
  if (to.refusal != Refusal::None) return refuse(console, to.refusal);
  if (!onLine1) swapLines(route);
  query = StationQuery{departure, arrival, from.index, from.km10, to.index, to.km10};
  return true;
}

}  // namespace mizor
