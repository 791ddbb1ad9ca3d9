#include "split/survey.hpp"

#include <cstddef>

#include "split/pricing.hpp"

namespace mizor {

namespace {

int junctionIndex(const Route& route, const std::vector<Stop>& stops) {
  if (route.line2.stationCount() == 0) return -1;
  const Stop junction{1, static_cast<std::int16_t>(route.junction1)};
  for (std::size_t i = 0; i < stops.size(); ++i) {
    if (stops[i] == junction) return static_cast<int>(i);
  }
  return -1;
}

SurveyJourney journeyOf(const FareMatrix& matrix, const CheapestPass& pass, int arrival, Discount discount) {
  const int departure = pass.departure();
  const std::vector<Stop>& stops = matrix.stops();
  SurveyJourney journey;
  journey.from = departure;
  journey.to = arrival;
  journey.km10 = ticketKm10(matrix.route(), stops[static_cast<std::size_t>(departure)],
                            stops[static_cast<std::size_t>(arrival)]);
  journey.priced = pass.found(arrival);
  if (!journey.priced) return journey;
  const Ticket& through = matrix.ticket(departure, arrival);
  journey.through = discountedFare(through.fare, through.operatingKm10, discount);
  journey.cheapest = pass.total(arrival);
  journey.tickets = pass.ticketCount(arrival);
  journey.splits = pass.splits(arrival);
  return journey;
}

}  // namespace

const SurveyJourney& Survey::journey(int from, int to) const {
  // Departures before `from` hold (n-1) + (n-2) + ... + (n-from) journeys.
  const std::size_t n = stops.size();
  const std::size_t row = static_cast<std::size_t>(from);
  return journeys[row * (2 * n - row - 1) / 2 + static_cast<std::size_t>(to - from - 1)];
}

Survey surveyRoute(const Route& route, const RuleTables& rules, const SurveyOptions& options,
                   const SurveyProgress& progress) {
  Survey survey;
  survey.stops = wholeRouteStops(route, options.sides);
  survey.junction = junctionIndex(route, survey.stops);
  const int n = static_cast<int>(survey.stops.size());
  const int departures = n > 0 ? n - 1 : 0;
  if (progress) progress(0, departures);
  const FareMatrix matrix(route, rules, survey.stops);
  survey.journeys.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(departures) / 2);
  for (int departure = 0; departure < departures; ++departure) {
    const CheapestPass pass = cheapestFrom(matrix, departure, options.cheapest);
    for (int arrival = departure + 1; arrival < n; ++arrival) {
      survey.journeys.push_back(journeyOf(matrix, pass, arrival, options.cheapest.discount));
    }
    if (progress) progress(departure + 1, departures);
  }
  return survey;
}

}  // namespace mizor
