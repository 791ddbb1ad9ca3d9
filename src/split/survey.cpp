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

std::size_t journeyIndex(std::size_t stops, int from, int to) {
  // Departures before `from` hold (n-1) + (n-2) + ... + (n-from) journeys.
  const std::size_t row = static_cast<std::size_t>(from);
  return row * (2 * stops - row - 1) / 2 + static_cast<std::size_t>(to - from - 1);
}

// The journey's distance and through fare; the rest is the optimum's.
SurveyJourney journeyBase(const FareMatrix& matrix, int departure, int arrival, Discount discount) {
  const std::vector<Stop>& stops = matrix.stops();
  SurveyJourney journey;
  journey.from = departure;
  journey.to = arrival;
  journey.km10 = ticketKm10(matrix.route(), stops[static_cast<std::size_t>(departure)],
                            stops[static_cast<std::size_t>(arrival)]);
  const FareMatrix::Price through = matrix.price(departure, arrival);
  journey.priced = through.fare >= 0;
  if (journey.priced) journey.through = discountedFare(through.fare, through.operatingKm10, discount);
  return journey;
}

// ---------------------------------------------------------------------------
// Without a ticket limit: the optimum of every journey to one arrival,
// worked backwards from it. The best way on from stop i is one 64-bit key,
// total << 20 | tickets << 10 | the stop its first ticket ends at, so the
// smallest key is the cheapest, then the fewest tickets, then the nearest
// next stop. Going on by the nearest next stop at every step gives, of the
// cheapest ways with the fewest tickets, the one whose first differing split
// station lies nearer the departure: the answer cheapestFrom gives. The inner
// loop is an add and a minimum that the compiler vectorises.
using WayKey = std::int64_t;
constexpr int StopBits = 10;  // stops and tickets up to 1023: a route holds at most 599 stops
constexpr WayKey StopMask = (WayKey{1} << StopBits) - 1;
constexpr WayKey OneTicket = WayKey{1} << StopBits;
constexpr int TotalShift = 2 * StopBits;
constexpr WayKey NoWay = WayKey{1} << 61;  // not for sale, or no way on; two of them still add up

WayKey totalOf(WayKey key) { return key >> TotalShift; }
int ticketsOf(WayKey key) { return static_cast<int>((key >> StopBits) & StopMask); }
int nextStopOf(WayKey key) { return static_cast<int>(key & StopMask); }

// Every ticket of a FareMatrix as a key after the discount (its fare, one
// ticket, and the stop it ends at), row by row: keys[i * n + k] is the
// ticket from stop i to stop k.
std::vector<WayKey> ticketKeys(const FareMatrix& matrix, Discount discount) {
  const std::size_t n = static_cast<std::size_t>(matrix.size());
  std::vector<WayKey> keys(n * n, NoWay);
  for (int i = 0; i < matrix.size(); ++i) {
    for (int k = i + 1; k < matrix.size(); ++k) {
      const FareMatrix::Price price = matrix.price(i, k);
      if (price.fare < 0) continue;
      const WayKey fare = discountedFare(price.fare, price.operatingKm10, discount);
      keys[static_cast<std::size_t>(i) * n + static_cast<std::size_t>(k)] = (fare << TotalShift) | OneTicket | k;
    }
  }
  return keys;
}

// On x86-64 the loop is also built for AVX2 and chosen when the program loads.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define MIZOR_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef MIZOR_VECTOR_CLONES
#define MIZOR_VECTOR_CLONES
#endif

// The smallest ticket[k] + onward[k] for k in [from, to).
MIZOR_VECTOR_CLONES WayKey smallestWay(const WayKey* ticket, const WayKey* onward, int from, int to) {
  WayKey smallest = 2 * NoWay;
#pragma GCC unroll 4
  for (int k = from; k < to; ++k) {
    const WayKey way = ticket[k] + onward[k];
    smallest = way < smallest ? way : smallest;
  }
  return smallest;
}

// The best way on from every stop before `arrival` (NoWay where there is
// none). A ticket's key names the stop it ends at, so what it is added to
// (`onward`) holds the same keys without their next stops; the arrival's
// own is 0 yen in 0 tickets.
struct WaysTo {
  explicit WaysTo(int stops) : ways(static_cast<std::size_t>(stops), NoWay), onward(ways) {}

  void find(int arrival, const std::vector<WayKey>& tickets) {
    const std::size_t n = ways.size();
    ways[static_cast<std::size_t>(arrival)] = onward[static_cast<std::size_t>(arrival)] = 0;
    for (int i = arrival - 1; i >= 0; --i) {
      WayKey best = smallestWay(&tickets[static_cast<std::size_t>(i) * n], onward.data(), i + 1, arrival + 1);
      if (best >= NoWay) best = NoWay;
      ways[static_cast<std::size_t>(i)] = best;
      onward[static_cast<std::size_t>(i)] = best & ~StopMask;
    }
  }
  WayKey way(int stop) const { return ways[static_cast<std::size_t>(stop)]; }

  std::vector<WayKey> ways;
  std::vector<WayKey> onward;
};

void surveyUnlimited(Survey& survey, const FareMatrix& matrix, Discount discount, const SurveyProgress& progress) {
  const int n = matrix.size();
  const std::vector<WayKey> tickets = ticketKeys(matrix, discount);
  WaysTo ways(n);
  for (int arrival = 1; arrival < n; ++arrival) {
    ways.find(arrival, tickets);
    for (int departure = 0; departure < arrival; ++departure) {
      SurveyJourney journey = journeyBase(matrix, departure, arrival, discount);
      if (journey.priced) {
        const WayKey way = ways.way(departure);
        journey.cheapest = static_cast<int>(totalOf(way));
        journey.tickets = ticketsOf(way);
        journey.firstSplit = static_cast<int>(survey.splitStops.size());
        for (int at = nextStopOf(way); at != arrival; at = nextStopOf(ways.way(at))) survey.splitStops.push_back(at);
      }
      survey.journeys[journeyIndex(survey.stops.size(), departure, arrival)] = journey;
    }
    if (progress) progress(arrival, n - 1);
  }
}

// With a ticket limit: cheapestFrom's layered table, one pass a departure.
void surveyLimited(Survey& survey, const FareMatrix& matrix, const CheapestOptions& options,
                   const SurveyProgress& progress) {
  const int n = matrix.size();
  for (int departure = 0; departure + 1 < n; ++departure) {
    const CheapestPass pass = cheapestFrom(matrix, departure, options);
    for (int arrival = departure + 1; arrival < n; ++arrival) {
      SurveyJourney journey = journeyBase(matrix, departure, arrival, options.discount);
      if (journey.priced) {
        journey.cheapest = pass.total(arrival);
        journey.tickets = pass.ticketCount(arrival);
        journey.firstSplit = static_cast<int>(survey.splitStops.size());
        const std::vector<int> splits = pass.splits(arrival);
        survey.splitStops.insert(survey.splitStops.end(), splits.begin(), splits.end());
      }
      survey.journeys[journeyIndex(survey.stops.size(), departure, arrival)] = journey;
    }
    if (progress) progress(departure + 1, n - 1);
  }
}

}  // namespace

const SurveyJourney& Survey::journey(int from, int to) const { return journeys[journeyIndex(stops.size(), from, to)]; }

std::span<const int> Survey::splits(const SurveyJourney& journey) const {
  if (journey.tickets < 2) return {};
  return std::span<const int>(splitStops).subspan(static_cast<std::size_t>(journey.firstSplit),
                                                  static_cast<std::size_t>(journey.tickets - 1));
}

Survey surveyRoute(const Route& route, const RuleTables& rules, const SurveyOptions& options,
                   const SurveyProgress& progress) {
  Survey survey;
  survey.stops = wholeRouteStops(route, options.sides);
  survey.junction = junctionIndex(route, survey.stops);
  const std::size_t n = survey.stops.size();
  if (progress) progress(0, n > 0 ? static_cast<int>(n) - 1 : 0);
  const FareMatrix matrix(route, rules, survey.stops);
  survey.journeys.resize(n > 0 ? n * (n - 1) / 2 : 0);
  if (options.cheapest.maxTickets == 0) {
    surveyUnlimited(survey, matrix, options.cheapest.discount, progress);
  } else {
    surveyLimited(survey, matrix, options.cheapest, progress);
  }
  return survey;
}

}  // namespace mizor
