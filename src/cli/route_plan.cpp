/*
 * Converts the names asked for to Shift-JIS, loads the lines and builds a route as legs, by two
 * separate paths. planJourney leaves the choice of route to the search and turns its refusal into
 * a JourneyError. plannedRoute builds the legs itself from the whole of one line, or from two
 * lines and a junction.
 */
#include "cli/route_plan.hpp"

#include "cli/route_messages.hpp"
#include "route/fixed_lines.hpp"
#include "route/junction.hpp"
#include "route/route_search.hpp"
#include "split/cheapest.hpp"

namespace mizor::cli {

namespace {

LegRoute oneLeg(const SharedLine& line, int entry, int exit) { return LegRoute{{Leg{line, entry, exit}}}; }

struct TwoLines {
  SharedLine first;
  SharedLine second;
};

// Takes the first and last names, so `lines` must not be empty. The loaded lines are compared, not
// the names as typed.
TwoLines twoLines(DataSet& data, const std::vector<std::string>& lines) {
  TwoLines two{data.sharedLine(lines.front()), data.sharedLine(lines.back())};
  if (two.first == two.second) {
    throw JourneyError("同じ線 " + lines.front() + " が続けて指定されています（線を自分自身につなぐことはできません）");
  }
  return two;
}

// The first junction of two lines, or the first named `via` (Shift-JIS; empty: none).
JunctionCandidate firstJunction(DataSet& data, const TwoLines& two, const std::string& via) {
  std::vector<JunctionCandidate> candidates = junctionCandidates(*two.first, *two.second);
  // Prepared once for both failures below: with no candidates it goes out as NoJunction, and when
  // no candidate bears the name `via` only the code changes.
  RouteRefusal refusal{RouteRefusalCode::NoJunction, via, {}, two.first->lineName, two.second->lineName, 0};
  if (candidates.empty()) throw JourneyError(routeRefusalMessage(data, refusal));
  if (via.empty()) return candidates.front();
  for (const JunctionCandidate& candidate : candidates) {
    if (two.first->station(candidate.station1).name == via) return candidate;
  }
  refusal.code = RouteRefusalCode::ViaNotJunction;
  throw JourneyError(routeRefusalMessage(data, refusal));
}

RouteResult searchRoute(DataSet& data, const JourneyRequest& request, const std::string& from,
                        const std::string& to, const std::vector<std::string>& vias) {
  // Without -l the whole network is searched; with it the route must follow the given lines in
  // their order.
  if (request.lines.empty()) return shortestRoute(data.network(), from, to, vias);
  std::vector<SharedLine> lines;
  for (const std::string& name : request.lines) {
    if (name.empty()) throw JourneyError("線名が空です");
    lines.push_back(data.sharedLine(name));
  }
  return routeAlongLines(lines, from, to, vias);
}

}  // namespace

PlannedJourney planJourney(DataSet& data, const JourneyRequest& request) {
  if (request.from.empty() || request.to.empty()) throw JourneyError("発駅と着駅を指定してください");
  const std::string from = data.toSjis(request.from, "駅名");
  const std::string to = data.toSjis(request.to, "駅名");
  std::vector<std::string> vias;
  for (const std::string& via : request.vias) vias.push_back(data.toSjis(via, "駅名"));
  RouteResult result = searchRoute(data, request, from, to, vias);
  if (!result.found()) throw JourneyError(routeRefusalMessage(data, result.refusal));
  return PlannedJourney{std::move(result.route)};
}

LegRoute plannedRoute(DataSet& data, const std::vector<std::string>& lines, const std::string& via) {
  if (lines.size() == 1) {
    SharedLine line = data.sharedLine(lines.front());
    // Stations are numbered from 1, so the last one's number is the station count.
    return oneLeg(line, 1, line->stationCount());
  }
  TwoLines two = twoLines(data, lines);
  JunctionCandidate junction = firstJunction(data, two, via.empty() ? "" : data.toSjis(via, "駅名"));
  LegRoute route{{Leg{two.first, farEnd(*two.first, junction.station1), junction.station1}}};
  int end = farEnd(*two.second, junction.station2);
  if (end != junction.station2) route.legs.push_back(Leg{two.second, junction.station2, end});
  return route;
}

}  // namespace mizor::cli
