#include "split/survey.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "split/pricing.hpp"

namespace mizor {

namespace {

// The stops that join two legs.
std::vector<int> junctionIndices(const RoutePricer& pricer) {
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

// ---------------------------------------------------------------------------
// Without a ticket limit: the optimum of every journey to one arrival,
// worked backwards from it. The best way on from stop i is a key, its total
// times 1024 plus its tickets, and the stop its first ticket ends at: of the
// stops that give the smallest key, the nearest. Going on by the nearest next
// stop at every step gives, of the cheapest ways with the fewest tickets, the
// one whose first differing split station lies nearer the departure: the
// answer cheapestFrom gives. A journey's optimum costs no more than its
// through ticket, at most MaxFare, so a way on that costs more is part of no
// answer and counts as none; the keys stay within 32 bits, and the smallest
// key is one vectorised loop.
using WayKey = std::int32_t;
constexpr int TicketBits = 10;  // tickets up to 1023: a route holds at most 599 stops
constexpr WayKey TicketMask = (WayKey{1} << TicketBits) - 1;
constexpr WayKey MaxFare = 32767;         // a fare is 16-bit
constexpr WayKey NoWay = WayKey{1} << 29;  // not for sale, or no way on; two of them still add up

int totalOf(WayKey key) { return key >> TicketBits; }
int ticketsOf(WayKey key) { return key & TicketMask; }

// The loops below take eight keys at a time (one vector), so a row of the
// ticket keys is a whole number of vectors long.
constexpr int Lanes = 8;
using WayLanes = WayKey __attribute__((vector_size(Lanes * sizeof(WayKey))));
using WayLaneWords = std::uint64_t __attribute__((vector_size(Lanes * sizeof(WayKey))));

int wholeLanes(int count) { return (count + Lanes - 1) / Lanes * Lanes; }

// Every ticket of a FareMatrix as a key after the discount (its fare and one
// ticket), row by row: keys[i * stride + k] is the ticket from stop i to stop
// k; NoWay where there is none, k <= i included.
struct TicketKeys {
  TicketKeys(const FareMatrix& matrix, Discount discount)
      : stride(wholeLanes(matrix.size())), keys(static_cast<std::size_t>(matrix.size()) * stride, NoWay) {
    for (int i = 0; i < matrix.size(); ++i) {
      for (int k = i + 1; k < matrix.size(); ++k) {
        const FareMatrix::Price price = matrix.price(i, k);
        if (price.fare < 0) continue;
        const WayKey fare = discountedFare(price.fare, price.operatingKm10, discount);
        keys[static_cast<std::size_t>(i) * stride + static_cast<std::size_t>(k)] = (fare << TicketBits) | 1;
      }
    }
  }
  const WayKey* row(int i) const { return &keys[static_cast<std::size_t>(i) * stride]; }
  WayKey key(int i, int k) const { return row(i)[k]; }

  std::size_t stride;
  std::vector<WayKey> keys;
};

// On x86-64 the loops are also built for AVX2 and chosen when the program loads.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define MIZOR_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef MIZOR_VECTOR_CLONES
#define MIZOR_VECTOR_CLONES
#endif

// The smallest ticket[k] + onward[k] for k in [from, to), both multiples of Lanes.
MIZOR_VECTOR_CLONES WayKey smallestWay(const WayKey* ticket, const WayKey* onward, int from, int to) {
  WayLanes smallest = WayLanes{} + 2 * NoWay;
#pragma GCC unroll 4
  for (int k = from; k < to; k += Lanes) {
    WayLanes tickets, onwards;
    std::memcpy(&tickets, ticket + k, sizeof tickets);
    std::memcpy(&onwards, onward + k, sizeof onwards);
    const WayLanes way = tickets + onwards;
    smallest = way < smallest ? way : smallest;
  }
  WayKey lanes[Lanes];
  std::memcpy(lanes, &smallest, sizeof lanes);
  WayKey best = lanes[0];
  for (int m = 1; m < Lanes; ++m) best = lanes[m] < best ? lanes[m] : best;
  return best;
}

// The first k from `from` (a multiple of Lanes) with ticket[k] + onward[k] ==
// way, which lies before `to`: up to the lanes that hold it, then one by one.
MIZOR_VECTOR_CLONES int firstWay(const WayKey* ticket, const WayKey* onward, int from, int to, WayKey way) {
  const WayLanes wanted = WayLanes{} + way;
  int k = from;
  for (; k + Lanes <= to; k += Lanes) {
    WayLanes tickets, onwards;
    std::memcpy(&tickets, ticket + k, sizeof tickets);
    std::memcpy(&onwards, onward + k, sizeof onwards);
    const WayLanes equal = tickets + onwards == wanted;
    WayLaneWords words;
    std::memcpy(&words, &equal, sizeof words);
    if ((words[0] | words[1] | words[2] | words[3]) != 0) break;
  }
  while (k < to && ticket[k] + onward[k] != way) ++k;
  return k;
}

// The best way on from every stop before an arrival: its key (NoWay where
// there is none) and the stop its first ticket ends at; the arrival's own is
// 0 yen in 0 tickets. The loops run over whole vectors: the lanes before
// i + 1 meet NoWay tickets, and those after the arrival keys not yet found
// (NoWay, the arrivals being taken in route order), so neither can be the
// smallest or the first way; nor can the through ticket when the best way has
// more than one ticket.
struct WaysTo {
  explicit WaysTo(const TicketKeys& tickets) : keys(tickets.stride + Lanes, NoWay), next(keys.size(), 0) {}

  void find(int arrival, const TicketKeys& tickets) {
    keys[static_cast<std::size_t>(arrival)] = 0;
    const int to = wholeLanes(arrival + 1);
    for (int i = arrival - 1; i >= 0; --i) {
      const WayKey* row = tickets.row(i);
      const int from = (i + 1) / Lanes * Lanes;
      const WayKey best = smallestWay(row, keys.data(), from, to);
      const std::size_t slot = static_cast<std::size_t>(i);
      if (totalOf(best) > MaxFare) {
        keys[slot] = NoWay;
        continue;
      }
      keys[slot] = best;
      // One ticket is the through ticket; else the nearest stop on a best way.
      next[slot] = ticketsOf(best) == 1 ? arrival : firstWay(row, keys.data(), from, to, best);
    }
  }

  std::vector<WayKey> keys;
  std::vector<int> next;
};

void surveyUnlimited(Survey& survey, const FareMatrix& matrix, Discount discount, const SurveyProgress& progress) {
  const int n = matrix.size();
  const std::size_t stops = static_cast<std::size_t>(n);
  const TicketKeys tickets(matrix, discount);
  std::vector<std::size_t> firstOfRow(stops);  // the place of each departure's first journey
  for (int departure = 0; departure < n; ++departure) {
    firstOfRow[static_cast<std::size_t>(departure)] = journeyIndex(stops, departure, departure + 1);
  }
  WaysTo ways(tickets);
  for (int arrival = 1; arrival < n; ++arrival) {
    ways.find(arrival, tickets);
    for (int departure = 0; departure < arrival; ++departure) {
      SurveyJourney& journey = survey.journeys[firstOfRow[static_cast<std::size_t>(departure)] +
                                               static_cast<std::size_t>(arrival - departure - 1)];
      journey = journeyBase(matrix, departure, arrival);
      const WayKey through = tickets.key(departure, arrival);
      journey.priced = through != NoWay;
      if (journey.priced) {
        const WayKey way = ways.keys[static_cast<std::size_t>(departure)];
        journey.through = totalOf(through);
        journey.cheapest = totalOf(way);
        journey.tickets = ticketsOf(way);
        journey.firstSplit = static_cast<int>(survey.splitStops.size());
        for (int at = ways.next[static_cast<std::size_t>(departure)]; at != arrival;
             at = ways.next[static_cast<std::size_t>(at)]) {
          survey.splitStops.push_back(at);
        }
      }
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
      SurveyJourney journey = journeyBase(matrix, departure, arrival);
      const FareMatrix::Price through = matrix.price(departure, arrival);
      journey.priced = through.fare >= 0;
      if (journey.priced) {
        journey.through = discountedFare(through.fare, through.operatingKm10, options.discount);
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
  return journeys[journeyIndex(static_cast<std::size_t>(stopCount), from, to)];
}

std::span<const int> Survey::splits(const SurveyJourney& journey) const {
  if (journey.tickets < 2) return {};
  return std::span<const int>(splitStops).subspan(static_cast<std::size_t>(journey.firstSplit),
                                                  static_cast<std::size_t>(journey.tickets - 1));
}

Survey surveyRoute(const RoutePricer& pricer, const SurveyOptions& options, const SurveyProgress& progress) {
  Survey survey;
  survey.stopCount = pricer.stopCount();
  survey.junctions = junctionIndices(pricer);
  survey.junction = survey.junctions.empty() ? -1 : survey.junctions.front();
  const std::size_t n = static_cast<std::size_t>(survey.stopCount);
  if (progress) progress(0, n > 0 ? static_cast<int>(n) - 1 : 0);
  const FareMatrix matrix(pricer);
  survey.journeys.resize(n > 0 ? n * (n - 1) / 2 : 0);
  if (options.cheapest.maxTickets == 0) {
    surveyUnlimited(survey, matrix, options.cheapest.discount, progress);
  } else {
    surveyLimited(survey, matrix, options.cheapest, progress);
  }
  return survey;
}

Survey surveyRoute(const Route& route, const RuleTables& rules, const SurveyOptions& options,
                   const SurveyProgress& progress) {
  std::vector<Stop> stops = wholeRouteStops(route, options.sides);
  const RoutePricer pricer(legRouteOf(route, stops), rules, kindsOf(route));
  Survey survey = surveyRoute(pricer, options, progress);
  survey.stops = std::move(stops);
  return survey;
}

}  // namespace mizor
