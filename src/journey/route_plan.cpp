#include "journey/route_plan.hpp"

#include "journey/route_messages.hpp"
#include "journey/station_names.hpp"
#include "journey/work_budget.hpp"
#include "route/fixed_sections.hpp"
#include "route/junction.hpp"
#include "route/route_along_lines.hpp"
#include "route/route_search.hpp"
#include "route/whole_route.hpp"
#include "split/cheapest.hpp"

namespace mizor::journey {

namespace {

struct TwoLines {
  SharedLine first;
  SharedLine second;
};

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
  RouteRefusal refusal{RouteRefusalCode::NoJunction, via, {}, two.first->lineName, two.second->lineName, 0};
  if (candidates.empty()) throw JourneyError(routeRefusalMessage(data, refusal));
  if (via.empty()) return candidates.front();
  for (const JunctionCandidate& candidate : candidates) {
    if (two.first->station(candidate.station1).name == via) return candidate;
  }
  refusal.code = RouteRefusalCode::ViaNotJunction;
  throw JourneyError(routeRefusalMessage(data, refusal));
}

RouteResult searchRoute(DataSet& data, const JourneyRequest& request, const std::string& from, const std::string& to,
                        const std::vector<std::string>& vias) {
  if (request.lines.empty()) return shortestRoute(data.network(), from, to, vias);
  std::vector<SharedLine> lines;
  for (const std::string& name : request.lines) {
    if (name.empty()) throw JourneyError("線名が空です");
    lines.push_back(data.sharedLine(name));
  }
  return routeAlongLines(lines, from, to, vias);
}

}  // namespace

namespace {

// What the data covers and how to add a line, after a refusal that names
// a station no line holds or ends no route joins.
std::string coverageNote(DataSet& data) {
  return "（データは " + std::to_string(data.lineIndex().size()) +
         " 線: 関東と京阪神の JR 線と山陽・鹿児島本線の一部。線の加え方は data/README.md）";
}

// Whether the refusal names a station that no line of the data holds (not
// only none of the lines asked for).
bool onNoLine(DataSet& data, const RouteRefusal& refusal) {
  switch (refusal.code) {
    case RouteRefusalCode::StationUnknown:
      return true;
    case RouteRefusalCode::StationNotOnLine:
    case RouteRefusalCode::StationNotOnLines:
      try {
        return data.network().nameId(refusal.station) < 0;
      } catch (const JourneyError&) {
        return false;  // a line that does not load: its own refusal says so
      }
    default:
      return false;
  }
}

// The refusal's message, with the nearest names of a station that is on no
// line asked for, and what the data covers.
[[noreturn]] void refuse(DataSet& data, const StationNames& names, const RouteRefusal& refusal) {
  std::string message = routeRefusalMessage(data, refusal);
  // A route too long to price is over any request's budget.
  if (refusal.code == RouteRefusalCode::TooManyStops) throw OverBudget(message);
  if (!names.active()) throw JourneyError(message);
  std::vector<std::string> suggested;
  switch (refusal.code) {
    case RouteRefusalCode::StationUnknown:
    case RouteRefusalCode::StationNotOnLine:
    case RouteRefusalCode::StationNotOnLines:
      suggested = names.suggestions(data.toUtf8(refusal.station));
      break;
    default:
      break;
  }
  if (!suggested.empty()) message += "（" + suggestionText(suggested) + "）";
  if (refusal.code == RouteRefusalCode::NoRoute || onNoLine(data, refusal)) message += coverageNote(data);
  throw JourneyError(message, std::move(suggested));
}

}  // namespace

// Whether the name, as typed, is a station of the lines asked for (or of
// the network): then it is taken byte for byte. A name or line that cannot
// be looked up is left to the route's own refusal.
bool heldAsTyped(DataSet& data, const std::string& typed, const std::vector<std::string>& lines) {
  try {
    std::string name = data.toSjis(typed, "駅名");
    if (lines.empty()) return data.network().nameId(name) >= 0;
    for (const std::string& line : lines) {
      if (data.sharedLine(line)->find(name) != 0) return true;
    }
    return false;
  } catch (const JourneyError&) {
    return true;
  }
}

PlannedJourney planJourney(DataSet& data, const JourneyRequest& request) {
  if (request.from.empty() || request.to.empty()) throw JourneyError("発駅と着駅を指定してください");
  auto station = [&](const std::string& typed) {
    if (heldAsTyped(data, typed, request.lines)) return data.toSjis(typed, "駅名");
    return data.toSjis(data.stationNames().resolve(typed, request.lines), "駅名");
  };
  const std::string from = station(request.from);
  const std::string to = station(request.to);
  std::vector<std::string> vias;
  for (const std::string& via : request.vias) vias.push_back(station(via));
  RouteResult result = searchRoute(data, request, from, to, vias);
  if (!result.found()) refuse(data, data.stationNames(), result.refusal);
  return PlannedJourney{chargedRoute(result.route, data.fixedSections())};
}

LegRoute plannedRoute(DataSet& data, const std::vector<std::string>& lines, const std::string& via) {
  if (lines.size() == 1) return wholeRoute(data.sharedLine(lines.front()));
  TwoLines two = twoLines(data, lines);
  return wholeRoute(two.first, two.second, firstJunction(data, two, via.empty() ? "" : data.toSjis(via, "駅名")));
}

}  // namespace mizor::journey
