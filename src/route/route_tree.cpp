// Dijkstra from every place of the departure's name gives each place its
// least cost; then, in the order the places were settled, each place takes
// as its parent the step into it that keeps that cost, the first of them
// compared leg by leg when there are several (a parent always costs less,
// so its own route is chosen by then).
#include "route/route_tree.hpp"

#include <climits>
#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>

namespace mizor {

namespace {

// km10At is a position along the line, so a step is the absolute difference, equal both ways: 98
// to 125 gives 27.
int stepKm10(const Network& network, int from, int to) {
  return std::abs(network.km10At(network.placeAt(to)) - network.km10At(network.placeAt(from)));
}

}  // namespace

// The passes depend on this order: costs and settling order, then parents, then arrivals, which
// compare finished routes. Only the network's address is kept, so it must outlive the tree.
RouteTree::RouteTree(const Network& network, int departureNameId) : network_(&network), departure_(departureNameId) {
  auto places = static_cast<std::size_t>(network.placeCount());
  cost_.assign(places, Cost{INT_MAX, INT_MAX});
  step_.assign(places, Step::Unreached);
  parent_.assign(places, -1);
  stopIndex_.assign(places, -1);
  arrival_.assign(static_cast<std::size_t>(network.nameCount()), -1);
  settleCosts();
  chooseParents();
  chooseArrivals();
}

void RouteTree::settleCosts() {
  const Network& network = *network_;
  using Entry = std::pair<Cost, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  // The places of the departure's name all start at zero cost, so leaving on any of its lines
  // counts as no change.
  for (Place place : network.places(departure_)) {
    int index = network.placeIndex(place);
    cost_[static_cast<std::size_t>(index)] = Cost{};
    step_[static_cast<std::size_t>(index)] = Step::Departure;
    queue.emplace(Cost{}, index);
  }
  auto relax = [&](int place, Cost candidate) {
    Cost& known = cost_[static_cast<std::size_t>(place)];
    if (candidate < known) {
      known = candidate;
      queue.emplace(candidate, place);
    }
  };
  std::vector<bool> settled(cost_.size(), false);
  while (!queue.empty()) {
    auto [at, place] = queue.top();
    queue.pop();
    // relax queues a place again when its cost drops and leaves the old entry in; the dearer
    // leftovers are dropped here, so order_ lists a place once.
    if (settled[static_cast<std::size_t>(place)]) continue;
    settled[static_cast<std::size_t>(place)] = true;
    order_.push_back(place);
    Place here = network.placeAt(place);
    if (here.station > 1) relax(place - 1, Cost{at.km10 + stepKm10(network, place, place - 1), at.changes});
    if (here.station < network.line(here.line).stationCount()) {
      relax(place + 1, Cost{at.km10 + stepKm10(network, place, place + 1), at.changes});
    }
    // A change adds no distance but one to changes, which Cost compares second: 500 with one
    // change beats 501 with none.
    for (Place other : network.places(network.nameIdAt(place))) {
      if (other != here) relax(network.placeIndex(other), Cost{at.km10, at.changes + 1});
    }
  }
}

std::vector<std::array<int, 3>> RouteTree::legKeys(int place) const {
  std::vector<std::array<int, 3>> legs;
  int exit = place;
  int at = place;
  while (true) {
    while (step(at) == Step::Along) at = parent(at);
    Place entry = network_->placeAt(at);
    legs.push_back({entry.line, entry.station, network_->placeAt(exit).station});
    if (step(at) == Step::Departure) break;
    exit = at = parent(at);
  }
  return {legs.rbegin(), legs.rend()};
}

void RouteTree::chooseParents() {
  const Network& network = *network_;
  auto costAt = [&](int place) { return cost_[static_cast<std::size_t>(place)]; };
  struct Candidate {
    int from;
    Step step;
  };
  // The legs of the route to `to` through a candidate step into it.
  auto keysThrough = [&](const Candidate& c, int to) {
    std::vector<std::array<int, 3>> keys = legKeys(c.from);
    Place there = network.placeAt(to);
    if (c.step == Step::Along) {
      keys.back()[2] = there.station;
    } else {
      // A change opens a leg whose entry and exit are the same; a later Along step moves the exit.
      keys.push_back({there.line, there.station, there.station});
    }
    return keys;
  };
  for (int place : order_) {
    if (step(place) == Step::Departure) continue;
    Place here = network.placeAt(place);
    Cost target = costAt(place);
    std::vector<Candidate> candidates;
    for (int neighbour : {place - 1, place + 1}) {
      int station = here.station + (neighbour - place);
      if (station < 1 || station > network.line(here.line).stationCount()) continue;
      // Places later in order_ still read Unreached here, so legKeys is not run on a place without
      // a parent, nor a length added to INT_MAX.
      if (step(neighbour) == Step::Unreached) continue;
      Cost through = costAt(neighbour);
      through.km10 += stepKm10(network, neighbour, place);
      if (through == target) candidates.push_back({neighbour, Step::Along});
    }
    for (Place other : network.places(network.nameIdAt(place))) {
      int index = network.placeIndex(other);
      if (index == place || step(index) == Step::Unreached) continue;
      Cost through = costAt(index);
      through.changes += 1;
      if (through == target) candidates.push_back({index, Step::Change});
    }
    // Not empty: the place whose relax set the final cost was settled earlier and matches target.
    Candidate best = candidates.front();
    for (std::size_t i = 1; i < candidates.size(); ++i) {
      if (keysThrough(candidates[i], place) < keysThrough(best, place)) best = candidates[i];
    }
    parent_[static_cast<std::size_t>(place)] = best.from;
    step_[static_cast<std::size_t>(place)] = best.step;
  }
  for (int place : order_) {
    int index = 0;
    // Along counts a new stop, Change keeps the number: ride, ride, change, ride gives 1, 2, 2, 3.
    // Parents come earlier in order_, so theirs is set.
    if (step(place) == Step::Along) index = stopIndex(stopPlace(parent(place))) + 1;
    if (step(place) == Step::Change) index = stopIndex(parent(place));
    stopIndex_[static_cast<std::size_t>(place)] = index;
  }
}

void RouteTree::chooseArrivals() {
  const Network& network = *network_;
  for (int name = 0; name < network.nameCount(); ++name) {
    if (name == departure_) continue;
    int best = -1;
    for (Place place : network.places(name)) {
      int index = network.placeIndex(place);
      // A place reached by Change is the same stop as the one it changed from, and would end the
      // route in a leg of no length.
      if (step(index) != Step::Along) continue;
      if (best < 0 || cost_[static_cast<std::size_t>(index)] < cost_[static_cast<std::size_t>(best)] ||
          (cost_[static_cast<std::size_t>(index)] == cost_[static_cast<std::size_t>(best)] &&
           legKeys(index) < legKeys(best))) {
        best = index;
      }
    }
    arrival_[static_cast<std::size_t>(name)] = best;
  }
}

int RouteTree::stopPlace(int place) const {
  while (step(place) == Step::Change) place = parent(place);
  return place;
}

// Takes the parent first and then undoes a change, so a junction is given on the line the route
// arrived by.
int RouteTree::previousStop(int place) const { return stopPlace(parent(place)); }

LegRoute RouteTree::routeTo(int place) const {
  LegRoute route;
  for (const auto& [line, entry, exit] : legKeys(place)) {
    route.legs.push_back(network_->leg(Place{line, entry}, Place{line, exit}));
  }
  return route;
}

}  // namespace mizor
