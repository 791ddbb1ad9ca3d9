#include "cli/route_plan.hpp"

#include "route/junction.hpp"
#include "route/stations.hpp"

namespace mizor::cli {

namespace {

// The names of one journey, as given and in Shift-JIS.
struct Names {
  std::string from, to, via;
  std::string sjisFrom, sjisTo, sjisVia;
};

Names namesOf(DataSet& data, const JourneyRequest& request) {
  Names names{request.from, request.to, request.via, {}, {}, {}};
  if (names.from.empty() || names.to.empty()) throw JourneyError("発駅と着駅を指定してください");
  names.sjisFrom = data.toSjis(request.from, "駅名");
  names.sjisTo = data.toSjis(request.to, "駅名");
  if (!request.via.empty()) names.sjisVia = data.toSjis(request.via, "駅名");
  return names;
}

std::string lineLabel(DataSet& data, const LineData& line) { return data.toUtf8(line.lineName); }

// One line alone, in the mode the dialogue's one-line screen gives it.
Route routeAlong(const LineData& line) {
  Route route;
  route.line1 = line;
  if (line.kind == localKind()) route.mode = DistanceMode::BothLocal;
  return route;
}

// A journey along `line` alone, as the dialogue's one-line screen asks it.
PlannedJourney alongLine(DataSet& data, const LineData& line, const Names& names) {
  PlannedJourney plan;
  plan.route = routeAlong(line);
  for (const auto& [name, sjisName] : {std::pair{names.from, names.sjisFrom}, std::pair{names.to, names.sjisTo}}) {
    if (line.find(sjisName) == 0) throw JourneyError("駅 " + name + " は " + lineLabel(data, line) + " にありません");
  }
  plan.departure = Stop{1, static_cast<std::int16_t>(line.find(names.sjisFrom))};
  plan.arrival = Stop{1, static_cast<std::int16_t>(line.find(names.sjisTo))};
  return plan;
}

// Two lines joined at their first junction or at `via`, the mode chosen.
Route routeOver(DataSet& data, const LineData& line1, const LineData& line2, const std::string& via) {
  Route route;
  route.line1 = line1;
  route.line2 = line2;
  std::vector<JunctionCandidate> candidates = junctionCandidates(route);
  std::string lines = lineLabel(data, route.line1) + " と " + lineLabel(data, route.line2);
  if (candidates.empty()) throw JourneyError(lines + " には接続駅がありません");
  auto chosen = candidates.begin();
  if (!via.empty()) {
    const std::string sjisVia = data.toSjis(via, "駅名");
    while (chosen != candidates.end() && route.line1.station(chosen->station1).name != sjisVia) ++chosen;
    if (chosen == candidates.end()) throw JourneyError("駅 " + via + " は " + lines + " の接続駅ではありません");
  }
  joinAt(route, *chosen);
  setDistanceMode(route);
  return route;
}

// The station that lies on neither line, named in the error.
[[noreturn]] void refuseMissing(DataSet& data, const Route& route, const Names& names) {
  const std::string& missing = route.line1.find(names.sjisFrom) == 0 && route.line2.find(names.sjisFrom) == 0
                                   ? names.from
                                   : names.to;
  throw JourneyError("駅 " + missing + " は " + lineLabel(data, route.line1) + " にも " +
                     lineLabel(data, route.line2) + " にもありません");
}

PlannedJourney overTwoLines(DataSet& data, const LineData& line1, const LineData& line2, const Names& names) {
  PlannedJourney plan;
  plan.route = routeOver(data, line1, line2, names.via);
  Route& route = plan.route;
  StationQuery query;
  if (locateStations(route, names.sjisFrom, names.sjisTo, query) == StationRefusal::None) {
    plan.departure = Stop{1, static_cast<std::int16_t>(query.departureIndex)};
    plan.arrival = Stop{2, static_cast<std::int16_t>(query.arrivalIndex)};
    plan.overJunction = true;
    return plan;
  }
  for (const LineData* line : {&line1, &line2}) {
    if (line->find(names.sjisFrom) != 0 && line->find(names.sjisTo) != 0) return alongLine(data, *line, names);
  }
  refuseMissing(data, route, names);
}

}  // namespace

PlannedJourney planJourney(DataSet& data, const JourneyRequest& request) {
  Names names = namesOf(data, request);
  if (request.lines.empty() || request.lines.size() > 2) throw JourneyError("線名は 1 つか 2 つです");
  for (const std::string& line : request.lines) {
    if (line.empty()) throw JourneyError("線名が空です");
  }
  const LineData& line1 = data.line(request.lines[0]);
  PlannedJourney plan;
  if (request.lines.size() == 1) {
    if (!names.via.empty()) throw JourneyError("経由駅 (--via) は線名が 2 つのときだけ指定できます");
    plan = alongLine(data, line1, names);
  } else {
    plan = overTwoLines(data, line1, data.line(request.lines[1]), names);
  }
  if (plan.departure == plan.arrival) throw JourneyError("発駅と着駅が同じ駅 " + names.from + " です");
  return plan;
}

Route plannedRoute(DataSet& data, const std::vector<std::string>& lines, const std::string& via) {
  if (lines.size() == 1) return routeAlong(data.line(lines.front()));
  return routeOver(data, data.line(lines.front()), data.line(lines.back()), via);
}

}  // namespace mizor::cli
