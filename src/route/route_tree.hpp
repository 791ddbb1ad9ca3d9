// The shortest routes from one station to every other station of a network,
// each the route shortestRoute takes between them (no vias): the shortest,
// then the fewest legs, then the first compared leg by leg.
//
// They form a tree over the network's places. The route to a place is the
// least costly (length, then changes of line) and, among those, the first
// compared leg by leg; that order is kept when two routes to one place are
// extended alike, so the route to a place runs through the routes to every
// place before it. The route to a name is the route to the place of that
// name whose route ranks first. Where a station is a junction, a route may
// pass it on one line while the route to that name arrives on another: the
// tree keeps both places.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "route/legs.hpp"
#include "route/network.hpp"

namespace mizor {

class RouteTree {
 public:
  // How a place is reached on its route.
  enum class Step : std::uint8_t {
    Unreached,
    Departure,  // a place of the departure's name: the route's start
    Along,      // from the neighbouring place on its line
    Change,     // from another place of the same name: the same stop, a new leg
  };

  RouteTree(const Network& network, int departureNameId);

  const Network& network() const { return *network_; }
  int departure() const { return departure_; }
  Step step(int place) const { return step_[static_cast<std::size_t>(place)]; }
  // The place it is reached from (-1 at the departure and where unreached).
  int parent(int place) const { return parent_[static_cast<std::size_t>(place)]; }
  // Every place reached, each after its parent.
  const std::vector<int>& order() const { return order_; }
  // The place at which the route to a name ends; -1 for the departure and
  // names no route reaches.
  int arrivalPlace(int nameId) const { return arrival_[static_cast<std::size_t>(nameId)]; }

  // For a place reached Along: the place of the stop before it on its route
  // (a junction as the end of the earlier leg), and its stop's position in
  // route order (the departure 0).
  int previousStop(int place) const;
  int stopIndex(int place) const { return stopIndex_[static_cast<std::size_t>(place)]; }
  // The route from the departure to a place reached Along.
  LegRoute routeTo(int place) const;

 private:
  void settleCosts();
  void chooseParents();
  void chooseArrivals();
  // The legs of the route to `place` as (line, entry, exit), in route order.
  std::vector<std::array<int, 3>> legKeys(int place) const;
  // Where a stop is taken as the end of a ticket: a place reached by a change
  // is the stop of the place it changed from.
  int stopPlace(int place) const;

  const Network* network_;
  int departure_;
  struct Cost {
    int km10 = 0;
    int changes = 0;
    friend auto operator<=>(const Cost&, const Cost&) = default;
  };
  std::vector<Cost> cost_;
  std::vector<Step> step_;
  std::vector<int> parent_;
  std::vector<int> order_;
  std::vector<int> stopIndex_;
  std::vector<int> arrival_;
};

}  // namespace mizor
