// Without vias: the lowest cost (length, then changes of line) from every
// place to the arrival, by Dijkstra over the places, then the route walked
// from the departure along steps that keep to that cost, each choice the one
// the tie-break ranks first. Every step has a length, so a shortest route
// never passes a name twice.
//
// With vias: a depth-first search over the routes that pass no name twice,
// on the places that can end a leg (names of two or more places, the ends
// and the vias), in tie-break order, cut where the cost so far and the least
// cost still to come (Dijkstra, passing the remaining vias in order but
// free to repeat names) reach the best route found.
#include "route/route_search.hpp"

#include <climits>
#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>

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
// Dijkstra.
std::vector<Cost> leastCosts(const Network& network, std::vector<Cost> cost) {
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
  while (!queue.empty()) {
    auto [at, place] = queue.top();
    queue.pop();
    if (at != cost[static_cast<std::size_t>(place)]) continue;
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

// The least costs to any place of the name `target`, where each of its
// places costs what `initial` says (by place index; none: nothing).
std::vector<Cost> leastCostsToName(const Network& network, int target, const std::vector<Cost>* initial) {
  std::vector<Cost> cost(static_cast<std::size_t>(network.placeCount()), Unreached);
  for (Place place : network.places(target)) {
    int index = network.placeIndex(place);
    cost[static_cast<std::size_t>(index)] = initial ? (*initial)[static_cast<std::size_t>(index)] : Cost{};
  }
  return leastCosts(network, std::move(cost));
}

RouteRefusal refusal(RouteRefusalCode code, std::string station, std::string otherStation = {}) {
  RouteRefusal result;
  result.code = code;
  result.station = std::move(station);
  result.otherStation = std::move(otherStation);
  return result;
}

// The route from the first departure place of least cost, step by step along
// `cost` (least costs to the arrival `to`): at a leg's start the step down the
// line before the step up; going down, on before changing; going up, changing
// before going on; changes to places in (line, station) order.
LegRoute walkLeastCost(const Network& network, const std::vector<Cost>& cost, int from, int to) {
  auto costAt = [&](int place) { return cost[static_cast<std::size_t>(place)]; };
  int at = -1;
  for (Place place : network.places(from)) {
    int index = network.placeIndex(place);
    if (at < 0 || costAt(index) < costAt(at)) at = index;
  }
  auto stepKeeps = [&](int direction) {
    Place here = network.placeAt(at);
    int station = here.station + direction;
    if (station < 1 || station > network.line(here.line).stationCount() || !reached(costAt(at + direction))) {
      return false;
    }
    return costAt(at + direction) + Cost{stepKm10(network, at, at + direction), 0} == costAt(at);
  };
  auto changeKeeping = [&]() {
    for (Place other : network.places(network.nameIdAt(at))) {
      int index = network.placeIndex(other);
      if (index != at && reached(costAt(index)) && costAt(index) + Change == costAt(at)) return index;
    }
    return -1;
  };
  LegRoute route;
  int entry = at;
  int direction = 0;
  while (network.nameIdAt(at) != to) {
    if (direction == 0) {
      direction = stepKeeps(-1) ? -1 : 1;
      at += direction;
      continue;
    }
    int change = changeKeeping();
    if (change >= 0 && (direction > 0 || !stepKeeps(direction))) {
      route.legs.push_back(network.leg(network.placeAt(entry), network.placeAt(at)));
      entry = at = change;
      direction = 0;
    } else {
      at += direction;
    }
  }
  route.legs.push_back(network.leg(network.placeAt(entry), network.placeAt(at)));
  return route;
}

// The search through vias, over the places that can end a leg.
class ViaSearch {
 public:
  ViaSearch(const Network& network, int from, int to, const std::vector<int>& vias)
      : network_(network), to_(to), viaCount_(static_cast<int>(vias.size())) {
    viaIndex_.assign(static_cast<std::size_t>(network.nameCount()), -1);
    for (int i = 0; i < viaCount_; ++i) viaIndex_[static_cast<std::size_t>(vias[static_cast<std::size_t>(i)])] = i;
    visited_.assign(static_cast<std::size_t>(network.nameCount()), false);
    joinKeyPlaces(from, vias);
    still_.resize(static_cast<std::size_t>(viaCount_) + 1);
    still_.back() = leastCostsToName(network, to, nullptr);
    for (int i = viaCount_ - 1; i >= 0; --i) {
      still_[static_cast<std::size_t>(i)] =
          leastCostsToName(network, vias[static_cast<std::size_t>(i)], &still_[static_cast<std::size_t>(i) + 1]);
    }
    visited_[static_cast<std::size_t>(from)] = true;
    for (Place start : network.places(from)) {
      int place = network.placeIndex(start);
      if (hopeful(place, 0, Cost{})) explore(place, 0, place, 0, Cost{});
    }
  }

  bool found() const { return found_; }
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
    Cost rest = still_[static_cast<std::size_t>(nextVia)][static_cast<std::size_t>(place)];
    return reached(rest) && (!found_ || cost + rest < bestCost_);
  }

  // At `place`, on the leg that began at `entry`, moving in `direction` (0: not yet).
  void explore(int place, int direction, int entry, int nextVia, Cost cost) {
    if (direction <= 0) move(place, -1, entry, nextVia, cost);
    if (direction > 0) change(place, entry, nextVia, cost);
    if (direction >= 0) move(place, 1, entry, nextVia, cost);
    if (direction < 0) change(place, entry, nextVia, cost);
  }

  void move(int place, int direction, int entry, int nextVia, Cost cost) {
    int next = (direction < 0 ? previousKey_ : nextKey_)[static_cast<std::size_t>(place)];
    if (next < 0) return;
    int name = network_.nameIdAt(next);
    if (visited_[static_cast<std::size_t>(name)]) return;
    cost = cost + Cost{std::abs(network_.km10At(network_.placeAt(next)) - network_.km10At(network_.placeAt(place))), 0};
    if (name == to_) {
      if (nextVia == viaCount_ && (!found_ || cost < bestCost_)) record(entry, next, cost);
      return;
    }
    int via = viaIndex_[static_cast<std::size_t>(name)];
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
      if (next == place || !hopeful(next, nextVia, cost)) continue;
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
  int to_;
  int viaCount_;
  std::vector<int> viaIndex_;               // by name id: its place among the vias, or -1
  std::vector<bool> visited_;               // by name id: passed by the route being explored
  std::vector<int> previousKey_, nextKey_;  // by place index
  std::vector<std::vector<Cost>> still_;    // by next via, by place: the least cost still to come
  std::vector<std::pair<int, int>> legs_;   // the legs so far (entry, exit place indices)
  bool found_ = false;
  Cost bestCost_;
  std::vector<std::pair<int, int>> best_;
};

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
// route passes them.
RouteRefusal unpassableVia(const Network& network, int from, int to, const std::vector<int>& vias) {
  for (std::size_t i = 0; i + 1 < vias.size(); ++i) {
    std::vector<int> upTo(vias.begin(), vias.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    if (!ViaSearch(network, from, to, upTo).found()) {
      return refusal(RouteRefusalCode::ViaNotPassable, network.stationNames()[static_cast<std::size_t>(vias[i])]);
    }
  }
  return refusal(RouteRefusalCode::ViaNotPassable, network.stationNames()[static_cast<std::size_t>(vias.back())]);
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
  std::vector<Cost> toArrival = leastCostsToName(network, toId, nullptr);
  bool joined = false;
  for (Place place : network.places(fromId)) {
    joined = joined || reached(toArrival[static_cast<std::size_t>(network.placeIndex(place))]);
  }
  if (!joined) return refusedRoute(refusal(RouteRefusalCode::NoRoute, from, to));
  if (viaIds.empty()) return RouteResult{walkLeastCost(network, toArrival, fromId, toId), {}};
  ViaSearch search(network, fromId, toId, viaIds);
  if (!search.found()) return refusedRoute(unpassableVia(network, fromId, toId, viaIds));
  return RouteResult{search.route(), {}};
}

}  // namespace mizor
