/*
 * Builds the table of all journeys of a route by pricing its tickets once into a FareMatrix and
 * then running one pass per arrival or per departure over it. Both kinds of pass fill the same
 * preallocated triangular array, addressed by journeyIndex, and append split stops to one shared
 * list. Each priced journey remembers where its run in that list starts, so readers don't depend
 * on which pass wrote it.
 */
#include "split/survey.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "split/cheapest_ways.hpp"
#include "split/route_pricing.hpp"

namespace mizor {

namespace {

// The stops that join two legs.
std::vector<int> junctionIndices(const RoutePricer& pricer) {
  // A junction is recorded as the last stop of the earlier leg, so a route of one leg yields none.
  // Writing the bound as i + 1 < size keeps it from wrapping on an empty stop list.
  std::vector<int> junctions;
  const std::vector<RouteStop>& stops = pricer.stops();
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    if (stops[i + 1].leg != stops[i].leg) junctions.push_back(static_cast<int>(i));
  }
  return junctions;
}

std::size_t journeyIndex(std::size_t stops, int from, int to) {
  // Departures before `from` hold (n-1) + (n-2) + ... + (n-from) journeys.
  const std::size_t row = static_cast<std::size_t>(from);
  // With 4 stops, journey (1,3) gives 1 * (8 - 1 - 1) / 2 + (3 - 1 - 1) = 4, the fifth of six. The
  // halving is exact because one of the two factors is even.
  return row * (2 * stops - row - 1) / 2 + static_cast<std::size_t>(to - from - 1);
}

// The journey's stops and distance; the rest is the optimum's.
SurveyJourney journeyBase(const FareMatrix& matrix, int departure, int arrival) {
  SurveyJourney journey;
  journey.from = departure;
  journey.to = arrival;
  journey.km10 = matrix.pricer().distanceKm10(departure, arrival);
  return journey;
}

// One backwards pass an arrival; with a ticket limit, the ways over it
// replaced by those of layers within it.
void surveyByArrival(Survey& survey, const FareMatrix& matrix, const CheapestOptions& options,
                     const SurveyProgress& progress, const StopCheck& stop) {
  const int n = matrix.size();
  const std::size_t stops = static_cast<std::size_t>(n);
  CheapestWays ways(matrix, options.discount);
  std::vector<std::size_t> firstOfRow(stops);  // the place of each departure's first journey
  for (int departure = 0; departure < n; ++departure) {
    // The last stop's entry points one past the journeys; it is never read, as a departure always
    // lies before its arrival.
    firstOfRow[static_cast<std::size_t>(departure)] = journeyIndex(stops, departure, departure + 1);
  }
  for (int arrival = 1; arrival < n; ++arrival) {
    stop();
    // The ways hold one arrival at a time: total, tickets and appendSplits below answer for the
    // arrival found here, after any ticket limit is applied.
    ways.find(arrival);
    if (options.maxTickets > 0) ways.keepWithin(options.maxTickets);
    for (int departure = 0; departure < arrival; ++departure) {
      SurveyJourney& journey = survey.journeys[firstOfRow[static_cast<std::size_t>(departure)] +
                                               static_cast<std::size_t>(arrival - departure - 1)];
      journey = journeyBase(matrix, departure, arrival);
      const int through = ways.fare(departure, arrival);
      // A negative fare marks a through ticket that is not for sale; the journey then keeps its
      // zero figures and no splits.
      journey.priced = through >= 0;
      if (journey.priced) {
        journey.through = through;
        journey.cheapest = ways.total(departure);
        journey.tickets = ways.tickets(departure);
        // Taken before the append, so that it indexes this journey's first split.
        journey.firstSplit = static_cast<int>(survey.splitStops.size());
        ways.appendSplits(departure, survey.splitStops);
      }
    }
    if (progress) progress(arrival, n - 1);
  }
}

// On a route of more stops than the ways' keys hold: cheapestFrom's layered
// table, one pass a departure.
void surveyByDeparture(Survey& survey, const FareMatrix& matrix, const CheapestOptions& options,
                       const SurveyProgress& progress, const StopCheck& stop) {
  const int n = matrix.size();
  for (int departure = 0; departure + 1 < n; ++departure) {
    stop();
    const CheapestPass pass = cheapestFrom(matrix, departure, options);
    for (int arrival = departure + 1; arrival < n; ++arrival) {
      SurveyJourney journey = journeyBase(matrix, departure, arrival);
      const FareMatrix::Price through = matrix.price(departure, arrival);
      journey.priced = through.forSale();
      if (journey.priced) {
        // The matrix holds full fares, so the discount is applied here to make the through fare
        // comparable with the pass's total.
        journey.through = discountedFare(through.fare(), through.operatingKm10(), options.discount);
        journey.cheapest = pass.total(arrival);
        journey.tickets = pass.ticketCount(arrival);
        journey.firstSplit = static_cast<int>(survey.splitStops.size());
        const std::vector<int> splits = pass.splits(arrival);
        survey.splitStops.insert(survey.splitStops.end(), splits.begin(), splits.end());
      }
      survey.journeys[journeyIndex(static_cast<std::size_t>(survey.stopCount), departure, arrival)] = journey;
    }
    if (progress) progress(departure + 1, n - 1);
  }
}

}  // namespace

const SurveyJourney& Survey::journey(int from, int to) const {
  // Needs 0 <= from < to < stopCount, which is not checked here; other values would give another
  // journey's place or one outside the array.
  return journeys[journeyIndex(static_cast<std::size_t>(stopCount), from, to)];
}

std::span<const int> Survey::splits(const SurveyJourney& journey) const {
  // Covers a through ticket alone (1) and an unpriced journey (0), for which tickets - 1 would
  // turn into a huge unsigned length.
  if (journey.tickets < 2) return {};
  return std::span<const int>(splitStops)
      .subspan(static_cast<std::size_t>(journey.firstSplit), static_cast<std::size_t>(journey.tickets - 1));
}

Survey surveyRoute(const RoutePricer& pricer, const SurveyOptions& options, const SurveyProgress& progress,
                   const StopCheck& stop) {
  Survey survey;
  survey.stopCount = pricer.stopCount();
  survey.junctions = junctionIndices(pricer);
  survey.junction = survey.junctions.empty() ? -1 : survey.junctions.front();
  const std::size_t n = static_cast<std::size_t>(survey.stopCount);
  if (progress) progress(0, n > 0 ? static_cast<int>(n) - 1 : 0);
  const FareMatrix matrix(pricer, stop);
  // Sized before the passes because they write by index, not in order: 4 stops make 4 * 3 / 2 = 6
  // journeys.
  survey.journeys.resize(n > 0 ? n * (n - 1) / 2 : 0);
  if (options.cheapest.maxTickets < 0) throw std::invalid_argument("maxTickets below 0");
  if (survey.stopCount <= MaxWayStops) {
    surveyByArrival(survey, matrix, options.cheapest, progress, stop);
  } else {
    surveyByDeparture(survey, matrix, options.cheapest, progress, stop);
  }
  return survey;
}

Survey surveyRoute(const Route& route, const RuleTables& rules, const SurveyOptions& options,
                   const SurveyProgress& progress) {
  const RoutePricer pricer(wholeRoute(route, options.sides), rules, kindsOf(route));
  // The pricer may end with this call, since the survey holds only numbers and stop positions. No
  // stop check is passed, so this survey can't be stopped midway.
  return surveyRoute(pricer, options, progress);
}

}  // namespace mizor
