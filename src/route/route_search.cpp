// Without vias: the lowest cost (length, then changes of line) from every
// place to the arrival, by Dijkstra over the places, then the route walked
// from the departure along steps that keep to that cost, each choice the one
// the tie-break ranks first. Every step has a length, so a shortest route
// never passes a name twice.
//
// With vias: the same over layers, one for each number of vias passed (the
// least cost to the arrival passing the remaining vias in order, names free
// to repeat), and the walk moves up a layer at its next via. That route is
// the lowest of all; when it passes no name twice it is the answer. Else
// (out to a via and back the same way, say) the search checks that every
// via can lie between the one before and the one after on paths that share
// no name (a flow of two over the names: a via at the end of a spur cannot),
// and then searches depth-first over the routes that pass no name twice, on
// the places that can end a leg (names of two or more places, the ends and
// the vias), in tie-break order, cut where the cost so far and the least
// cost still to come reach the best route found. The whole question has a
// budget of work; a search that spends it is refused rather than left to
// run.
#include "route/route_search.hpp"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>

#include "route/name_graph.hpp"
#include "route/route_rules.hpp"

namespace mizor {

namespace {

// A route's cost: its length, then its changes of line (legs - 1).
struct Cost {
  int km10 = 0;
  int changes = 0;

  friend Cost operator+(Cost a, Cost b) { return {a.km10 + b.km10, a.changes + b.changes}; }
  friend bool operator==(const Cost&, const Cost&) = default;
  friend auto operator<=>(const Cost&, const Cost&) = default;
};

constexpr Cost Unreached{INT_MAX, INT_MAX};
constexpr Cost Change{0, 1};

bool reached(Cost cost) { return cost != Unreached; }

// The length of the step from place index `from` to the neighbour `to` on its line.
int stepKm10(const Network& network, int from, int to) {
  return std::abs(network.km10At(network.placeAt(to)) - network.km10At(network.placeAt(from)));
}

// The least cost from every place to one of the places whose cost `cost`
// gives (Unreached elsewhere), moving along lines or changing at a name, by
// Dijkstra. With a name `settle` (>= 0) it stops once every place of that
// name is settled: every place of a lower cost is then exact, and a place
// left higher is no step of a least-cost walk from there.
std::vector<Cost> leastCosts(const Network& network, std::vector<Cost> cost, int settle) {
  using Entry = std::pair<Cost, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  for (int place = 0; place < network.placeCount(); ++place) {
    if (reached(cost[static_cast<std::size_t>(place)])) queue.emplace(cost[static_cast<std::size_t>(place)], place);
  }
  auto relax = [&](int place, Cost candidate) {
    Cost& known = cost[static_cast<std::size_t>(place)];
    if (candidate < known) {
      known = candidate;
      queue.emplace(candidate, place);
    }
  };
  std::size_t unsettled = settle >= 0 ? network.places(settle).size() : 0;
  while (!queue.empty()) {
    auto [at, place] = queue.top();
    queue.pop();
    if (at != cost[static_cast<std::size_t>(place)]) continue;
    if (settle >= 0 && network.nameIdAt(place) == settle && --unsettled == 0) break;
    Place here = network.placeAt(place);
    int stations = network.line(here.line).stationCount();
    if (here.station > 1) relax(place - 1, at + Cost{stepKm10(network, place, place - 1), 0});
    if (here.station < stations) relax(place + 1, at + Cost{stepKm10(network, place, place + 1), 0});
    for (Place other : network.places(network.nameIdAt(place))) {
      if (other != here) relax(network.placeIndex(other), at + Change);
    }
  }
  return cost;
}

// The work a question may do, in units of a place of a Dijkstra, a name of
// a flow or a step of the depth-first search (each some hundred instructions
// at most): about 0.1 s. The bundled network's questions take a few
// thousand.
constexpr long SearchWork = 10'000'000;

class WorkBudget {
 public:
  // Takes `units`; false once the budget is spent.
  bool spend(long units) {
    left_ -= units;
    return left_ >= 0;
  }
  bool spent() const { return left_ < 0; }

 private:
  long left_ = SearchWork;
};

// The least costs to any place of the name `target`, where each of its
// places costs what `initial` says (by place index; none: nothing); exact
// up to the places of the name `settle` (leastCosts; -1: everywhere).
std::vector<Cost> leastCostsToName(const Network& network, int target, const std::vector<Cost>* initial,
                                   WorkBudget& budget, int settle = -1) {
  budget.spend(network.placeCount());
  std::vector<Cost> cost(static_cast<std::size_t>(network.placeCount()), Unreached);
  for (Place place : network.places(target)) {
    int index = network.placeIndex(place);
    cost[static_cast<std::size_t>(index)] = initial ? (*initial)[static_cast<std::size_t>(index)] : Cost{};
  }
  return leastCosts(network, std::move(cost), settle);
}

// The least cost from every place to the arrival, layer by layer: layer k
// for a route that still has to pass the vias k, k + 1, ... in order (names
// free to repeat); the last layer, with none left, is the least cost to the
// arrival. A route moves up a layer where it reaches its next via. Once the
// budget is spent the layers before are left empty. Without vias the costs
// are exact only up to the departure `from`'s (all a walk from there reads);
// through vias, everywhere (the search bounds its routes by them).
class Layers {
 public:
  Layers(const Network& network, int from, int to, const std::vector<int>& vias, WorkBudget& budget)
      : network_(network), viaOf_(static_cast<std::size_t>(network.nameCount()), -1) {
    for (std::size_t i = 0; i < vias.size(); ++i) viaOf_[static_cast<std::size_t>(vias[i])] = static_cast<int>(i);
    still_.resize(vias.size() + 1);
    still_.back() = leastCostsToName(network, to, nullptr, budget, vias.empty() ? from : -1);
    for (std::size_t i = vias.size(); i-- > 0 && !budget.spent();) {
      still_[i] = leastCostsToName(network, vias[i], &still_[i + 1], budget);
    }
  }

  int viaCount() const { return static_cast<int>(still_.size()) - 1; }
  Cost at(int layer, int place) const {
    return still_[static_cast<std::size_t>(layer)][static_cast<std::size_t>(place)];
  }
  // The layer of a route in `layer` once it reaches `place`.
  int layerAt(int layer, int place) const {
    return viaOf_[static_cast<std::size_t>(network_.nameIdAt(place))] == layer ? layer + 1 : layer;
  }
  // By name id: its place among the vias, or -1.
  int viaOf(int name) const { return viaOf_[static_cast<std::size_t>(name)]; }
  // Whether some place of the name `from` is joined to the arrival in
  // `layer` (the last: without vias; 0: through all of them).
  bool reaches(int from, int layer) const {
    bool joined = false;
    for (Place place : network_.places(from)) joined = joined || reached(at(layer, network_.placeIndex(place)));
    return joined;
  }

 private:
  const Network& network_;
  std::vector<int> viaOf_;
  std::vector<std::vector<Cost>> still_;  // by layer, by place
};

RouteRefusal refusal(RouteRefusalCode code, std::string station = {}, std::string otherStation = {}) {
  RouteRefusal result;
  result.code = code;
  result.station = std::move(station);
  result.otherStation = std::move(otherStation);
  return result;
}

// The route from the first departure place of least cost, step by step along
// the layers' least costs to the arrival `to`: at a leg's start the step down
// the line before the step up; going down, on before changing; going up,
// changing before going on; changes to places in (line, station) order.
// Through vias the least cost may run out to a via and back: the walk then
// turns there, and its route passes a name twice.
class LeastCostWalk {
 public:
  LeastCostWalk(const Network& network, const Layers& layers, int from, int to) : network_(network), layers_(layers) {
    for (Place place : network.places(from)) {
      int index = network.placeIndex(place);
      if (at_ < 0 || layers.at(0, index) < layers.at(0, at_)) at_ = index;
    }
    walk(to);
  }

  const LegRoute& route() const { return route_; }

 private:
  Cost here() const { return layers_.at(layer_, at_); }

  // The layer a step in `direction` keeps the least cost in, or -1.
  int stepKeeping(int direction) const {
    Place place = network_.placeAt(at_);
    int station = place.station + direction;
    if (station < 1 || station > network_.line(place.line).stationCount()) return -1;
    int next = at_ + direction;
    int layer = layers_.layerAt(layer_, next);
    Cost there = layers_.at(layer, next);
    return reached(there) && there + Cost{stepKm10(network_, at_, next), 0} == here() ? layer : -1;
  }

  // The first other place of this name a change to keeps the least cost, or -1.
  int changeKeeping() const {
    for (Place other : network_.places(network_.nameIdAt(at_))) {
      int index = network_.placeIndex(other);
      Cost there = layers_.at(layer_, index);
      if (index != at_ && reached(there) && there + Change == here()) return index;
    }
    return -1;
  }

  void step(int direction) {
    layer_ = layers_.layerAt(layer_, at_ + direction);
    at_ += direction;
  }

  void walk(int to) {
    int entry = at_;
    int direction = 0;
    while (network_.nameIdAt(at_) != to || layer_ < layers_.viaCount()) {
      if (direction == 0) {
        direction = stepKeeping(-1) >= 0 ? -1 : 1;
        step(direction);
        continue;
      }
      int change = changeKeeping();
      bool on = stepKeeping(direction) >= 0;
      if (change >= 0 && (direction > 0 || !on)) {
        route_.legs.push_back(network_.leg(network_.placeAt(entry), network_.placeAt(at_)));
        entry = at_ = change;
        direction = 0;
      } else if (on) {
        step(direction);
      } else {
        // Back the way it came from a via: a new leg, and a name passed twice.
        route_.legs.push_back(network_.leg(network_.placeAt(entry), network_.placeAt(at_)));
        entry = at_;
        direction = 0;
      }
    }
    route_.legs.push_back(network_.leg(network_.placeAt(entry), network_.placeAt(at_)));
  }

  const Network& network_;
  const Layers& layers_;
  int at_ = -1;
  int layer_ = 0;
  LegRoute route_;
};

// Whether some via cannot lie between the one before it and the one after
// (the ends at the ends) on paths that share no name and keep off the ends
// and the other vias: then no route passes the vias in order and no name
// twice.
bool viaCutOff(const Network& network, int from, int to, const std::vector<int>& vias, WorkBudget& budget) {
  budget.spend(network.placeCount());
  const NameGraph graph(network);
  std::vector<int> sequence{from};
  sequence.insert(sequence.end(), vias.begin(), vias.end());
  sequence.push_back(to);
  std::vector<bool> closed(static_cast<std::size_t>(graph.nameCount()), false);
  for (int name : sequence) closed[static_cast<std::size_t>(name)] = true;
  for (std::size_t i = 1; i + 1 < sequence.size(); ++i) {
    if (!budget.spend(graph.nameCount() + graph.joinCount())) return false;
    if (!graph.twoSeparatePaths(sequence[i], sequence[i - 1], sequence[i + 1], closed)) return true;
  }
  return false;
}

// The depth-first search through vias, over the places that can end a leg.
class ViaSearch {
 public:
  ViaSearch(const Network& network, const Layers& layers, int from, int to, const std::vector<int>& vias,
            WorkBudget& budget)
      : network_(network), layers_(layers), budget_(budget), to_(to), viaCount_(static_cast<int>(vias.size())) {
    visited_.assign(static_cast<std::size_t>(network.nameCount()), false);
    joinKeyPlaces(from, vias);
    visited_[static_cast<std::size_t>(from)] = true;
    for (Place start : network.places(from)) {
      int place = network.placeIndex(start);
      if (hopeful(place, 0, Cost{})) explore(place, 0, place, 0, Cost{});
    }
  }

  bool found() const { return found_; }
  bool outOfWork() const { return budget_.spent(); }
  LegRoute route() const {
    LegRoute route;
    for (auto [entry, exit] : best_) {
      route.legs.push_back(network_.leg(network_.placeAt(entry), network_.placeAt(exit)));
    }
    return route;
  }

 private:
  // For each place that can end a leg, the previous and the next such place on its line.
  void joinKeyPlaces(int from, const std::vector<int>& vias) {
    std::vector<bool> key(static_cast<std::size_t>(network_.nameCount()), false);
    for (int name = 0; name < network_.nameCount(); ++name) {
      key[static_cast<std::size_t>(name)] = network_.places(name).size() > 1;
    }
    key[static_cast<std::size_t>(from)] = key[static_cast<std::size_t>(to_)] = true;
    for (int via : vias) key[static_cast<std::size_t>(via)] = true;
    previousKey_.assign(static_cast<std::size_t>(network_.placeCount()), -1);
    nextKey_.assign(static_cast<std::size_t>(network_.placeCount()), -1);
    int last = -1;
    for (int place = 0; place < network_.placeCount(); ++place) {
      if (network_.placeAt(place).station == 1) last = -1;
      if (!key[static_cast<std::size_t>(network_.nameIdAt(place))]) continue;
      if (last >= 0) {
        previousKey_[static_cast<std::size_t>(place)] = last;
        nextKey_[static_cast<std::size_t>(last)] = place;
      }
      last = place;
    }
  }

  // Whether a route on from `place` (the next via to pass `nextVia`) may still beat the best.
  bool hopeful(int place, int nextVia, Cost cost) const {
    Cost rest = layers_.at(nextVia, place);
    return reached(rest) && (!found_ || cost + rest < bestCost_);
  }

  // At `place`, on the leg that began at `entry`, moving in `direction` (0: not yet).
  void explore(int place, int direction, int entry, int nextVia, Cost cost) {
    if (!budget_.spend(1)) return;
    if (direction <= 0) move(place, -1, entry, nextVia, cost);
    if (direction > 0) change(place, entry, nextVia, cost);
    if (direction >= 0) move(place, 1, entry, nextVia, cost);
    if (direction < 0) change(place, entry, nextVia, cost);
  }

  void move(int place, int direction, int entry, int nextVia, Cost cost) {
    int next = (direction < 0 ? previousKey_ : nextKey_)[static_cast<std::size_t>(place)];
    if (next < 0 || budget_.spent()) return;
    int name = network_.nameIdAt(next);
    if (visited_[static_cast<std::size_t>(name)]) return;
    cost = cost + Cost{std::abs(network_.km10At(network_.placeAt(next)) - network_.km10At(network_.placeAt(place))), 0};
    if (name == to_) {
      if (nextVia == viaCount_ && (!found_ || cost < bestCost_)) record(entry, next, cost);
      return;
    }
    int via = layers_.viaOf(name);
    if (via >= 0 && via != nextVia) return;
    if (via >= 0) ++nextVia;
    if (!hopeful(next, nextVia, cost)) return;
    visited_[static_cast<std::size_t>(name)] = true;
    explore(next, direction, entry, nextVia, cost);
    visited_[static_cast<std::size_t>(name)] = false;
  }

  void change(int place, int entry, int nextVia, Cost cost) {
    cost = cost + Change;
    for (Place other : network_.places(network_.nameIdAt(place))) {
      int next = network_.placeIndex(other);
      if (next == place || budget_.spent() || !hopeful(next, nextVia, cost)) continue;
      legs_.emplace_back(entry, place);
      explore(next, 0, next, nextVia, cost);
      legs_.pop_back();
    }
  }

  void record(int entry, int exit, Cost cost) {
    found_ = true;
    bestCost_ = cost;
    best_ = legs_;
    best_.emplace_back(entry, exit);
  }

  const Network& network_;
  const Layers& layers_;
  WorkBudget& budget_;
  int to_;
  int viaCount_;
  std::vector<bool> visited_;               // by name id: passed by the route being explored
  std::vector<int> previousKey_, nextKey_;  // by place index
  std::vector<std::pair<int, int>> legs_;   // the legs so far (entry, exit place indices)
  bool found_ = false;
  Cost bestCost_;
  std::vector<std::pair<int, int>> best_;
};

// What a search through vias came to.
struct ViaAnswer {
  enum class Outcome : std::uint8_t { Found, None, OutOfWork } outcome = Outcome::None;
  LegRoute route;
};

// The route through `vias` in order (the layers of them) that passes no name
// twice: the least-cost walk when it passes none twice, else the depth-first
// search, unless a via is cut off.
ViaAnswer throughVias(const Network& network, const Layers& layers, int from, int to, const std::vector<int>& vias,
                      WorkBudget& budget) {
  using Outcome = ViaAnswer::Outcome;
  if (budget.spent()) return {Outcome::OutOfWork, {}};
  if (!layers.reaches(from, 0)) return {};
  LegRoute walked = LeastCostWalk(network, layers, from, to).route();
  if (nameTwice(walked).empty()) return {Outcome::Found, std::move(walked)};
  if (viaCutOff(network, from, to, vias, budget)) return {};
  ViaSearch search(network, layers, from, to, vias, budget);
  if (search.outOfWork()) return {Outcome::OutOfWork, {}};
  if (!search.found()) return {};
  return {Outcome::Found, search.route()};
}

// The first via that is an end or given before, or -1.
int repeatedVia(int from, int to, const std::vector<int>& vias) {
  for (std::size_t i = 0; i < vias.size(); ++i) {
    bool repeated = vias[i] == from || vias[i] == to;
    for (std::size_t j = 0; j < i; ++j) repeated = repeated || vias[j] == vias[i];
    if (repeated) return vias[i];
  }
  return -1;
}

// The refusal of vias that no route passes: the first via up to which no
// route passes them (or, when the budget runs out first, that it did).
RouteRefusal unpassableVia(const Network& network, int from, int to, const std::vector<int>& vias, WorkBudget& budget) {
  for (std::size_t i = 0; i + 1 < vias.size(); ++i) {
    std::vector<int> upTo(vias.begin(), vias.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    ViaAnswer answer = throughVias(network, Layers(network, from, to, upTo, budget), from, to, upTo, budget);
    if (answer.outcome == ViaAnswer::Outcome::OutOfWork) return refusal(RouteRefusalCode::ViaSearchTooLong);
    if (answer.outcome == ViaAnswer::Outcome::None) {
      return refusal(RouteRefusalCode::ViaNotPassable, network.stationNames()[static_cast<std::size_t>(vias[i])]);
    }
  }
  return refusal(RouteRefusalCode::ViaNotPassable, network.stationNames()[static_cast<std::size_t>(vias.back())]);
}

RouteResult routeThroughVias(const Network& network, const Layers& layers, int from, int to,
                             const std::vector<int>& vias, WorkBudget& budget) {
  ViaAnswer answer = throughVias(network, layers, from, to, vias, budget);
  if (answer.outcome == ViaAnswer::Outcome::OutOfWork) return refusedRoute(refusal(RouteRefusalCode::ViaSearchTooLong));
  if (answer.outcome == ViaAnswer::Outcome::None) return refusedRoute(unpassableVia(network, from, to, vias, budget));
  return withinStopLimit(std::move(answer.route));
}

}  // namespace

RouteResult shortestRoute(const Network& network, const std::string& from, const std::string& to,
                          const std::vector<std::string>& vias) {
  int fromId = network.nameId(from);
  int toId = network.nameId(to);
  if (fromId < 0) return refusedRoute(refusal(RouteRefusalCode::StationUnknown, from));
  if (toId < 0) return refusedRoute(refusal(RouteRefusalCode::StationUnknown, to));
  std::vector<int> viaIds;
  for (const std::string& via : vias) {
    viaIds.push_back(network.nameId(via));
    if (viaIds.back() < 0) return refusedRoute(refusal(RouteRefusalCode::StationUnknown, via));
  }
  if (fromId == toId) return refusedRoute(refusal(RouteRefusalCode::SameStation, from));
  if (int repeated = repeatedVia(fromId, toId, viaIds); repeated >= 0) {
    return refusedRoute(
        refusal(RouteRefusalCode::ViaNotPassable, network.stationNames()[static_cast<std::size_t>(repeated)]));
  }
  WorkBudget budget;
  Layers layers(network, fromId, toId, viaIds, budget);
  if (!layers.reaches(fromId, layers.viaCount())) return refusedRoute(refusal(RouteRefusalCode::NoRoute, from, to));
  if (!viaIds.empty()) return routeThroughVias(network, layers, fromId, toId, viaIds, budget);
  return withinStopLimit(LeastCostWalk(network, layers, fromId, toId).route());
}

}  // namespace mizor
