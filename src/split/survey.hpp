// A survey of a whole route: every journey between two of its stops, the
// departure before the arrival in route order (on the dialogue's route,
// wholeRoute: line 1 to the junction, then line 2), with its distance, its through fare, its cheapest
// total over any number of stand-alone tickets (or at most maxTickets), the
// saving and the split stations. Computed without any output.
//
// Every ticket stands alone, so each pair of stops is priced once (a
// FareMatrix) and the optimum of every journey comes from one pass an
// arrival (worked backwards from it; with a ticket limit, the ways over it
// replaced by layers within it, only where some way has too many tickets;
// on a route of more than MaxWayStops stops, cheapestFrom's pass a
// departure); each journey's figures are those cheapestTickets gives for it.
// A journey whose through ticket lies beyond the fare tables is listed with
// no fare. A RunTimeError (a 16-bit step that overflows) propagates.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "fare/rule_tables.hpp"
#include "route/route.hpp"
#include "split/cheapest.hpp"
#include "split/route_pricing.hpp"
#include "split/stop_check.hpp"
#include "split/ticket.hpp"

namespace mizor {

struct SurveyOptions {
  CheapestOptions cheapest;  // the ticket limit and the discount of every journey
  RouteSides sides;          // where a junction lies inside a line, the side surveyed
};

// One journey of a survey; stops are positions in route order.
struct SurveyJourney {
  int from = 0;
  int to = 0;
  std::int16_t km10 =
      0;                // the journey's distance in the route's unit, before any zone rule (RoutePricer::distanceKm10)
  bool priced = false;  // false: the through ticket lies beyond the fare tables, no figures
  int through = 0;      // the through fare, after the discount
  int cheapest = 0;     // the cheapest total, after the discount
  int tickets = 0;      // the tickets of the cheapest way
  int firstSplit = 0;   // its split stations: Survey::splits

  int saving() const { return through - cheapest; }
  bool saves() const { return priced && cheapest < through; }
  // The saving in per cent of the through fare, 0 without one.
  double savingPercent() const { return saves() ? 100.0 * saving() / through : 0.0; }
};

struct Survey {
  int stopCount = 0;           // the route's stops in route order
  std::vector<int> junctions;  // the junctions' indices among the stops, in route order
  int junction = -1;           // the first of them; -1 on one line
  // Departure by departure, each arrival in route order: (0,1), (0,2), ...,
  // (1,2), ... (n-2,n-1).
  std::vector<SurveyJourney> journeys;
  std::vector<int> splitStops;  // every journey's split stations, one after another

  const SurveyJourney& journey(int from, int to) const;
  // Where one ticket of the journey's cheapest way ends and the next begins,
  // in route order (tickets - 1 stops).
  std::span<const int> splits(const SurveyJourney& journey) const;
};

// Called once before the first pass and after each: how many are done, out
// of how many (a pass an arrival; a departure on a route of more than
// MaxWayStops stops).
using SurveyProgress = std::function<void(int done, int total)>;

// Every journey along a route of legs, from its first stop to its last;
// `stop` is asked once a row of prices and once a pass.
Survey surveyRoute(const RoutePricer& pricer, const SurveyOptions& options = {}, const SurveyProgress& progress = {},
                   const StopCheck& stop = {});
// The whole of the dialogue's route (wholeRoute, on the sides asked).
Survey surveyRoute(const Route& route, const RuleTables& rules, const SurveyOptions& options = {},
                   const SurveyProgress& progress = {});

}  // namespace mizor
