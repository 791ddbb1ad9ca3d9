#include "cli/route_plan.hpp"

#include <optional>

#include "route/junction.hpp"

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
  if (names.sjisFrom == names.sjisTo) throw JourneyError("発駅と着駅が同じ駅 " + names.from + " です");
  return names;
}

std::string lineLabel(DataSet& data, const LineData& line) { return data.toUtf8(line.lineName); }

LegRoute oneLeg(const SharedLine& line, int entry, int exit) { return LegRoute{{Leg{line, entry, exit}}}; }

// A journey along `line` alone, each station its lowest number there.
LegRoute alongLine(DataSet& data, const SharedLine& line, const Names& names) {
  for (const auto& [name, sjisName] : {std::pair{names.from, names.sjisFrom}, std::pair{names.to, names.sjisTo}}) {
    if (line->find(sjisName) == 0) throw JourneyError("駅 " + name + " は " + lineLabel(data, *line) + " にありません");
  }
  return oneLeg(line, line->find(names.sjisFrom), line->find(names.sjisTo));
}

struct TwoLines {
  SharedLine first;
  SharedLine second;
  std::string label;  // "線名1 と 線名2"
};

TwoLines twoLines(DataSet& data, const std::vector<std::string>& lines) {
  TwoLines two{data.sharedLine(lines.front()), data.sharedLine(lines.back()), {}};
  if (two.first == two.second) {
    throw JourneyError("同じ線 " + lines.front() + " が続けて指定されています（線を自分自身につなぐことはできません）");
  }
  two.label = lineLabel(data, *two.first) + " と " + lineLabel(data, *two.second);
  return two;
}

// The junctions of two lines to try: every one in offer order, or the
// first named `via`.
std::vector<JunctionCandidate> junctionsToTry(DataSet& data, const TwoLines& two, const Names& names) {
  std::vector<JunctionCandidate> candidates = junctionCandidates(*two.first, *two.second);
  if (candidates.empty()) throw JourneyError(two.label + " には接続駅がありません");
  if (names.via.empty()) return candidates;
  for (const JunctionCandidate& candidate : candidates) {
    if (two.first->station(candidate.station1).name == names.sjisVia) return {candidate};
  }
  throw JourneyError("駅 " + names.via + " は " + two.label + " の接続駅ではありません");
}

// The two legs over `junction`, as the dialogue locates the stations: the
// departure on the first line (else on the second, the route reversed), the
// arrival on the other; none when either is missing there or is the junction.
std::optional<LegRoute> overJunction(const TwoLines& two, JunctionCandidate junction, const Names& names) {
  bool reversed = two.first->find(names.sjisFrom) == 0;
  const SharedLine& from = reversed ? two.second : two.first;
  const SharedLine& to = reversed ? two.first : two.second;
  int fromJunction = reversed ? junction.station2 : junction.station1;
  int toJunction = reversed ? junction.station1 : junction.station2;
  int departure = from->find(names.sjisFrom);
  int arrival = to->find(names.sjisTo);
  if (departure == 0 || arrival == 0 || departure == fromJunction || arrival == toJunction) return std::nullopt;
  return LegRoute{{Leg{from, departure, fromJunction}, Leg{to, toJunction, arrival}}};
}

// A journey the two lines do not take over their junction: along the first
// of them that holds both stations.
std::optional<LegRoute> alongEither(const TwoLines& two, const Names& names) {
  for (const SharedLine& line : {two.first, two.second}) {
    if (line->find(names.sjisFrom) != 0 && line->find(names.sjisTo) != 0) {
      return oneLeg(line, line->find(names.sjisFrom), line->find(names.sjisTo));
    }
  }
  return std::nullopt;
}

LegRoute overTwoLines(DataSet& data, const std::vector<std::string>& lines, const Names& names) {
  TwoLines two = twoLines(data, lines);
  std::optional<LegRoute> best;
  for (const JunctionCandidate& junction : junctionsToTry(data, two, names)) {
    std::optional<LegRoute> route = overJunction(two, junction, names);
    if (!route) route = alongEither(two, names);
    if (route && (!best || route->lengthKm10() < best->lengthKm10())) best = std::move(route);
  }
  if (best) return *std::move(best);
  bool fromMissing = two.first->find(names.sjisFrom) == 0 && two.second->find(names.sjisFrom) == 0;
  throw JourneyError("駅 " + (fromMissing ? names.from : names.to) + " は " + lineLabel(data, *two.first) +
                     " にも " + lineLabel(data, *two.second) + " にもありません");
}

// The far end of `line` from `junction`: where the junction lies inside it,
// the end of the side with more stations (the lower numbers on a tie).
int farEnd(const LineData& line, int junction) {
  int last = line.stationCount();
  if (junction == 1) return last;
  if (junction == last) return 1;
  return last - junction > junction - 1 ? last : 1;
}

}  // namespace

PlannedJourney planJourney(DataSet& data, const JourneyRequest& request) {
  Names names = namesOf(data, request);
  if (request.lines.empty() || request.lines.size() > 2) throw JourneyError("線名は 1 つか 2 つです");
  for (const std::string& line : request.lines) {
    if (line.empty()) throw JourneyError("線名が空です");
  }
  if (request.lines.size() == 1) {
    if (!names.via.empty()) throw JourneyError("経由駅 (--via) は線名が 2 つのときだけ指定できます");
    return PlannedJourney{alongLine(data, data.sharedLine(request.lines.front()), names)};
  }
  return PlannedJourney{overTwoLines(data, request.lines, names)};
}

LegRoute plannedRoute(DataSet& data, const std::vector<std::string>& lines, const std::string& via) {
  if (lines.size() == 1) {
    SharedLine line = data.sharedLine(lines.front());
    return oneLeg(line, 1, line->stationCount());
  }
  TwoLines two = twoLines(data, lines);
  Names names{"", "", via, "", "", via.empty() ? "" : data.toSjis(via, "駅名")};
  JunctionCandidate junction = junctionsToTry(data, two, names).front();
  LegRoute route{{Leg{two.first, farEnd(*two.first, junction.station1), junction.station1}}};
  int end = farEnd(*two.second, junction.station2);
  if (end != junction.station2) route.legs.push_back(Leg{two.second, junction.station2, end});
  return route;
}

}  // namespace mizor::cli
