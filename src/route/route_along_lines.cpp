#include "route/route_along_lines.hpp"

#include <map>
#include <optional>
#include <stdexcept>

#include "route/junction.hpp"
#include "route/route_rules.hpp"

namespace mizor {

namespace {

RouteRefusal refusal(RouteRefusalCode code, std::string station = {}, std::string line = {},
                     std::string otherLine = {}) {
  RouteRefusal result;
  result.code = code;
  result.station = std::move(station);
  result.line = std::move(line);
  result.otherLine = std::move(otherLine);
  return result;
}

// The junction candidates of each pair of lines in travel order (with vias,
// those of the via's name), or the refusal of the first pair without one.
struct Junctions {
  std::vector<std::vector<JunctionCandidate>> candidates;  // by pair: lines i and i + 1
  std::optional<RouteRefusal> refusal;
};

Junctions junctionsOf(const std::vector<SharedLine>& lines, const std::vector<std::string>& vias) {
  Junctions junctions;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const LineData& line1 = *lines[i];
    const LineData& line2 = *lines[i + 1];
    std::vector<JunctionCandidate> all = junctionCandidates(line1, line2);
    if (&line1 == &line2) std::erase_if(all, [](JunctionCandidate c) { return c.station1 == c.station2; });
    if (all.empty()) {
      junctions.refusal = refusal(RouteRefusalCode::NoJunction, {}, line1.lineName, line2.lineName);
      return junctions;
    }
    if (!vias.empty()) {
      std::erase_if(all, [&](JunctionCandidate c) { return line1.station(c.station1).name != vias[i]; });
      if (all.empty()) {
        junctions.refusal = refusal(RouteRefusalCode::ViaNotJunction, vias[i], line1.lineName, line2.lineName);
        return junctions;
      }
    }
    junctions.candidates.push_back(std::move(all));
  }
  return junctions;
}

// The first end that lies where it must not be missing.
std::optional<RouteRefusal> missingEnd(const std::vector<SharedLine>& lines, const std::string& from,
                                       const std::string& to) {
  const LineData& first = *lines.front();
  const LineData& last = *lines.back();
  if (lines.size() == 2) {
    for (const std::string* name : {&from, &to}) {
      if (first.find(*name) == 0 && last.find(*name) == 0) {
        return refusal(RouteRefusalCode::StationNotOnLines, *name, first.lineName, last.lineName);
      }
    }
    return std::nullopt;
  }
  if (first.find(from) == 0) return refusal(RouteRefusalCode::StationNotOnLine, from, first.lineName);
  if (last.find(to) == 0) return refusal(RouteRefusalCode::StationNotOnLine, to, last.lineName);
  return std::nullopt;
}

// Collects the routes tried: keeps the shortest (the first of equally short
// ones) and the line of the first leg of no length met.
class Shortest {
 public:
  void offer(LegRoute route) {
    for (const Leg& leg : route.legs) {
      if (leg.lengthKm10() > 0) continue;
      noteEmptyLeg(*leg.line);
      return;
    }
    if (!best_ || route.lengthKm10() < best_->lengthKm10()) best_ = std::move(route);
  }
  void noteEmptyLeg(const LineData& line) {
    if (emptyLegLine_.empty()) emptyLegLine_ = line.lineName;
  }
  RouteResult result() const {
    if (best_) return RouteResult{*best_, {}};
    return refusedRoute(refusal(RouteRefusalCode::ZeroLengthLeg, {}, emptyLegLine_));
  }

 private:
  std::optional<LegRoute> best_;
  std::string emptyLegLine_;
};

// The dialogue's route over two lines joined at `junction`.
LegRoute routeOverTwo(const SharedLine& line1, const SharedLine& line2, JunctionCandidate junction,
                      const std::string& from, const std::string& to) {
  bool onLine1 = line1->find(from) != 0;
  const SharedLine& departureLine = onLine1 ? line1 : line2;
  const SharedLine& arrivalLine = onLine1 ? line2 : line1;
  int departureJunction = onLine1 ? junction.station1 : junction.station2;
  int arrivalJunction = onLine1 ? junction.station2 : junction.station1;
  int departure = departureLine->find(from);
  int arrival = arrivalLine->find(to);
  if (departure != departureJunction && arrival != 0 && arrival != arrivalJunction) {
    return LegRoute{{Leg{departureLine, departure, departureJunction}, Leg{arrivalLine, arrivalJunction, arrival}}};
  }
  const SharedLine& along = line1->find(from) != 0 && line1->find(to) != 0 ? line1 : line2;
  return LegRoute{{Leg{along, along->find(from), along->find(to)}}};
}

RouteResult overTwoLines(const std::vector<SharedLine>& lines, const std::vector<JunctionCandidate>& candidates,
                         const std::string& from, const std::string& to) {
  Shortest shortest;
  for (JunctionCandidate junction : candidates) shortest.offer(routeOverTwo(lines[0], lines[1], junction, from, to));
  return shortest.result();
}

// The best way found to enter a line: its length so far and the candidate
// taken at each junction before it (compared in that order on equal lengths).
struct Way {
  int km10 = 0;
  std::vector<int> picks;

  bool operator<(const Way& other) const { return km10 != other.km10 ? km10 < other.km10 : picks < other.picks; }
};

// Line by line, the best way to enter each station of the next line, over
// every candidate junction; then the best way to the arrival.
RouteResult overManyLines(const std::vector<SharedLine>& lines, const Junctions& junctions, const std::string& from,
                          const std::string& to) {
  Shortest shortest;
  std::map<int, Way> entries{{lines.front()->find(from), Way{}}};  // by entry station of line i
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::vector<JunctionCandidate>& candidates = junctions.candidates[i];
    std::map<int, Way> next;
    for (const auto& [entry, way] : entries) {
      for (std::size_t pick = 0; pick < candidates.size(); ++pick) {
        Leg leg{lines[i], entry, candidates[pick].station1};
        if (leg.lengthKm10() == 0) {
          shortest.noteEmptyLeg(*lines[i]);
          continue;
        }
        Way onward{way.km10 + leg.lengthKm10(), way.picks};
        onward.picks.push_back(static_cast<int>(pick));
        auto [known, added] = next.try_emplace(candidates[pick].station2, onward);
        if (!added && onward < known->second) known->second = std::move(onward);
      }
    }
    entries = std::move(next);
  }
  std::optional<Way> best;
  int arrival = lines.back()->find(to);
  for (const auto& [entry, way] : entries) {
    Leg leg{lines.back(), entry, arrival};
    if (leg.lengthKm10() == 0) {
      shortest.noteEmptyLeg(*lines.back());
      continue;
    }
    Way whole{way.km10 + leg.lengthKm10(), way.picks};
    if (!best || whole < *best) best = std::move(whole);
  }
  if (!best) return shortest.result();
  LegRoute route;
  int entry = lines.front()->find(from);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    JunctionCandidate junction = junctions.candidates[i][static_cast<std::size_t>(best->picks[i])];
    route.legs.push_back(Leg{lines[i], entry, junction.station1});
    entry = junction.station2;
  }
  route.legs.push_back(Leg{lines.back(), entry, arrival});
  return RouteResult{std::move(route), {}};
}

RouteResult shortestAlong(const std::vector<SharedLine>& lines, const Junctions& junctions, const std::string& from,
                          const std::string& to) {
  if (lines.size() == 1) {
    Shortest along;
    along.offer(LegRoute{{Leg{lines[0], lines[0]->find(from), lines[0]->find(to)}}});
    return along.result();
  }
  if (lines.size() == 2) return overTwoLines(lines, junctions.candidates[0], from, to);
  return overManyLines(lines, junctions, from, to);
}

// The route found, unless it has too many stops or passes a name twice.
RouteResult keptToRules(RouteResult result) {
  if (!result.found()) return result;
  result = withinStopLimit(std::move(result.route));
  if (!result.found()) return result;
  if (std::string name = nameTwice(result.route); !name.empty()) {
    return refusedRoute(refusal(RouteRefusalCode::StationTwice, std::move(name)));
  }
  return result;
}

// A line a route may pass as two legs in a row: one that holds a name twice
// (a loop, its station at both ends), the legs joined there.
bool passesAsTwoLegs(const LineData& line) {
  for (JunctionCandidate c : junctionCandidates(line, line)) {
    if (c.station1 != c.station2) return true;
  }
  return false;
}

}  // namespace

RouteResult routeAlongLines(const std::vector<SharedLine>& lines, const std::string& from, const std::string& to,
                            const std::vector<std::string>& vias) {
  if (lines.empty()) throw std::invalid_argument("a route along no line");
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i]->lineName == lines[i + 1]->lineName && (lines[i] != lines[i + 1] || !passesAsTwoLegs(*lines[i]))) {
      return refusedRoute(refusal(RouteRefusalCode::SameLineTwice, {}, lines[i]->lineName));
    }
  }
  if (!vias.empty() && vias.size() + 1 != lines.size()) {
    RouteRefusal wrongCount = refusal(RouteRefusalCode::ViaCount);
    wrongCount.number = static_cast<int>(lines.size()) - 1;
    return refusedRoute(std::move(wrongCount));
  }
  Junctions junctions = junctionsOf(lines, vias);
  if (junctions.refusal) return refusedRoute(*junctions.refusal);
  if (auto missing = missingEnd(lines, from, to)) return refusedRoute(*missing);
  if (from == to) return refusedRoute(refusal(RouteRefusalCode::SameStation, from));
  return keptToRules(shortestAlong(lines, junctions, from, to));
}

}  // namespace mizor
