// A survey from one station: every other station of the network as the
// arrival, over the route the route search takes to it (route_tree.hpp),
// each with its through fare and the cheapest stand-alone tickets as
// cheapestTickets gives them for that route (the same ticket limit,
// discount and ties).
//
// One pass down the tree. The cheapest tickets to a stop s are the cheapest
// tickets to some earlier stop a of its route plus one ticket from a to s.
// The routes priced (each the tree's route with its 経路特定区間 charged over
// their own routes, as a journey's is) are held as a tree of their stops, a
// stop's answer kept for every route through it; so a stop costs one price
// for each stop before it (priced on its route by a RoutePricer) instead of
// one for each pair of its stops.
//
// What a ticket costs depends on its own stops and legs and, of the route
// beyond it, only on whether the whole route has a line of another kind
// than trunk and local over two or more legs (every ticket then on operating
// km) and on the first company of the era whose tables the route runs on.
// Where these differ from a stop's route to the route of a later stop, the
// answers to the earlier stops are worked again as the later route prices
// them, once for each such kind of route.
//
// A route of more stops than MaxRouteStops is not surveyed, as the route
// search refuses it. A RunTimeError (a 16-bit step that overflows)
// propagates.
#pragma once

#include <span>
#include <vector>

#include "fare/rule_tables.hpp"
#include "fare/tariff.hpp"
#include "route/fixed_sections.hpp"
#include "route/route_tree.hpp"
#include "split/cheapest.hpp"
#include "split/stop_check.hpp"

namespace mizor {

// The journey to one arrival; its split stations are name ids.
struct StationJourney {
  int arrival = -1;     // name id
  int place = -1;       // where its route ends in the tree of places
  LegRoute route;       // the route priced (the sections charged)
  int km10 = 0;         // its distance in the route's unit, before any zone rule (the through ticket's)
  int stops = 0;        // its stops, both ends included
  bool priced = false;  // false: the through ticket lies beyond the fare tables, no figures
  int through = 0;      // after the discount
  int cheapest = 0;     // after the discount
  int tickets = 0;
  int firstSplit = 0;  // into StationSurvey::splitNames
  int splitCount = 0;
  // The weakest mark of the rows the through fare and the cheapest way's
  // fares rest on.
  Provenance provenance = Provenance::Published;

  int saving() const { return through - cheapest; }
  bool saves() const { return priced && cheapest < through; }
  double savingPercent() const { return saves() ? 100.0 * saving() / through : 0.0; }
};

struct StationSurvey {
  int departure = -1;                    // name id
  std::vector<StationJourney> journeys;  // by arrival name id, the names the tree reaches
  std::vector<int> splitNames;           // every journey's split stations, one after another

  std::span<const int> splits(const StationJourney& journey) const {
    return std::span<const int>(splitNames)
        .subspan(static_cast<std::size_t>(journey.firstSplit), static_cast<std::size_t>(journey.splitCount));
  }
};

// Every journey from the tree's departure, over its route with `sections`
// charged, priced in `tariff` with `rules`; `stop` is asked once an arrival
// and once a stop settled.
StationSurvey surveyFromStation(const RouteTree& tree, const std::vector<FixedSection>& sections,
                                const RuleTables& rules, const Tariff& tariff, const CheapestOptions& options = {},
                                const StopCheck& stop = {});

}  // namespace mizor
