#include "split/survey.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>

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

// The unlimited optimum of one departure as cheapestFrom finds it (the
// cheapest, then the fewest tickets, then the first differing split station
// nearer the departure), over a dense table of keys so that the inner loop
// is an add and a minimum the compiler vectorises: a stop's key is its total
// times 1024 plus its tickets, a ticket's key its fare times 1024, and the
// smallest sum names the cheapest with the fewest tickets. Totals from
// MaxKeyedTotal on would overflow the keys; such a departure is left to
// CheapestPass.
constexpr int CountBits = 10;  // tickets up to 1023: a route holds at most 600 stops
constexpr std::int32_t NoKey = (1 << 30) - 1;  // not for sale, or not reached; two of them still add up
constexpr std::int32_t MaxKeyedTotal = 1 << 19;

// The keys of every ticket of a FareMatrix after the discount, column by
// column: keys[j * n + i] is the ticket from stop i to stop j.
class TicketKeys {
 public:
  TicketKeys(const FareMatrix& matrix, Discount discount) : n_(matrix.size()) {
    keys_.assign(static_cast<std::size_t>(n_) * static_cast<std::size_t>(n_), NoKey);
    for (int i = 0; i < n_; ++i) {
      for (int j = i + 1; j < n_; ++j) {
        if (!matrix.forSale(i, j)) continue;
        const Ticket& ticket = matrix.ticket(i, j);
        keys_[index(i, j)] = discountedFare(ticket.fare, ticket.operatingKm10, discount) << CountBits;
      }
    }
  }
  const std::int32_t* column(int j) const { return &keys_[index(0, j)]; }

 private:
  std::size_t index(int i, int j) const { return static_cast<std::size_t>(j) * static_cast<std::size_t>(n_) + static_cast<std::size_t>(i); }
  int n_;
  std::vector<std::int32_t> keys_;
};

// The two loops of a stop's settling, each written so that the compiler
// vectorises it; on x86-64 also built for AVX2 and chosen at load time.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define MIZOR_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef MIZOR_VECTOR_CLONES
#define MIZOR_VECTOR_CLONES
#endif

// The smallest a[i] + b[i] for i in [from, to).
MIZOR_VECTOR_CLONES std::int32_t smallestSum(const std::int32_t* a, const std::int32_t* b, int from, int to) {
  std::int32_t smallest = 2 * NoKey;
  for (int i = from; i < to; ++i) {
    const std::int32_t sum = a[i] + b[i];
    smallest = sum < smallest ? sum : smallest;
  }
  return smallest;
}

// The first i in [from, to) with a[i] + b[i] == sum (`to` when none), and
// how many there are.
MIZOR_VECTOR_CLONES int firstOfSum(const std::int32_t* a, const std::int32_t* b, int from, int to, std::int32_t sum,
                                   int& count) {
  int first = to;
  int found = 0;
  for (int i = from; i < to; ++i) {
    const int equal = a[i] + b[i] == sum;
    const int at = equal ? i : to;
    first = first < at ? first : at;
    found += equal;
  }
  count = found;
  return first;
}

class KeyedPass {
 public:
  KeyedPass(const TicketKeys& tickets, int stops) : tickets_(tickets), key_(static_cast<std::size_t>(stops)),
                                                    parent_(static_cast<std::size_t>(stops)) {}

  // False when a total grew too large for the keys.
  bool run(int departure) {
    departure_ = departure;
    key_[static_cast<std::size_t>(departure)] = 0;
    for (int j = departure + 1; j < static_cast<int>(key_.size()); ++j) {
      if (!settle(j)) return false;
    }
    return true;
  }

  bool reached(int stop) const { return key(stop) != NoKey; }
  int total(int stop) const { return key(stop) >> CountBits; }
  int tickets(int stop) const { return key(stop) & ((1 << CountBits) - 1); }
  void appendSplits(int arrival, std::vector<int>& stops) const {
    const std::size_t start = stops.size();
    for (int at = parent(arrival); at != departure_; at = parent(at)) stops.push_back(at);
    std::reverse(stops.begin() + static_cast<std::ptrdiff_t>(start), stops.end());
  }

 private:
  std::int32_t key(int stop) const { return key_[static_cast<std::size_t>(stop)]; }
  int parent(int stop) const { return parent_[static_cast<std::size_t>(stop)]; }

  bool settle(int j) {
    const std::int32_t* column = tickets_.column(j);
    const std::int32_t* keys = key_.data();
    const std::int32_t best = smallestSum(keys, column, departure_, j);
    std::size_t slot = static_cast<std::size_t>(j);
    if (best >= NoKey) {
      key_[slot] = NoKey;
      return true;
    }
    if ((best >> CountBits) >= MaxKeyedTotal) return false;
    key_[slot] = best + 1;
    parent_[slot] = nearestOf(j, best);
    return true;
  }

  // Of the stops before j that reach it at `best`, the one whose path's first
  // differing stop lies nearer the departure. Most often one stop does: a count and the first of them, in one loop the
  // compiler vectorises; only on a tie the paths are compared.
  int nearestOf(int j, std::int32_t best) const {
    const std::int32_t* column = tickets_.column(j);
    const std::int32_t* keys = key_.data();
    int ties = 0;
    const int first = firstOfSum(keys, column, departure_, j, best, ties);
    int chosen = first;
    for (int i = first + 1; ties > 1 && i < j; ++i) {
      if (keys[i] + column[i] != best) continue;
      --ties;
      if (nearerFirst(i, chosen)) chosen = i;
    }
    return chosen;
  }

  // Two paths of as many tickets: walking back in step, the last stops
  // before they join are their first differences.
  bool nearerFirst(int a, int b) const {
    while (parent(a) != parent(b)) {
      a = parent(a);
      b = parent(b);
    }
    return a < b;
  }

  const TicketKeys& tickets_;
  int departure_ = 0;
  std::vector<std::int32_t> key_;
  std::vector<int> parent_;
};

SurveyJourney journeyBase(const FareMatrix& matrix, int departure, int arrival, Discount discount) {
  const std::vector<Stop>& stops = matrix.stops();
  SurveyJourney journey;
  journey.from = departure;
  journey.to = arrival;
  journey.km10 = ticketKm10(matrix.route(), stops[static_cast<std::size_t>(departure)],
                            stops[static_cast<std::size_t>(arrival)]);
  journey.priced = matrix.forSale(departure, arrival);
  if (journey.priced) {
    const Ticket& through = matrix.ticket(departure, arrival);
    journey.through = discountedFare(through.fare, through.operatingKm10, discount);
  }
  return journey;
}

// The journeys from one departure, from whichever pass found their optimum.
template <typename Pass>
void addJourneys(Survey& survey, const FareMatrix& matrix, const Pass& pass, int departure, Discount discount) {
  for (int arrival = departure + 1; arrival < matrix.size(); ++arrival) {
    SurveyJourney journey = journeyBase(matrix, departure, arrival, discount);
    if (journey.priced) {
      journey.cheapest = pass.total(arrival);
      journey.tickets = pass.tickets(arrival);
      journey.firstSplit = static_cast<int>(survey.splitStops.size());
      pass.appendSplits(arrival, survey.splitStops);
    }
    survey.journeys.push_back(journey);
  }
}

// CheapestPass under the names KeyedPass answers with.
struct LayeredPass {
  CheapestPass pass;
  int total(int arrival) const { return pass.total(arrival); }
  int tickets(int arrival) const { return pass.ticketCount(arrival); }
  void appendSplits(int arrival, std::vector<int>& stops) const {
    const std::vector<int> splits = pass.splits(arrival);
    stops.insert(stops.end(), splits.begin(), splits.end());
  }
};

}  // namespace

const SurveyJourney& Survey::journey(int from, int to) const {
  // Departures before `from` hold (n-1) + (n-2) + ... + (n-from) journeys.
  const std::size_t n = stops.size();
  const std::size_t row = static_cast<std::size_t>(from);
  return journeys[row * (2 * n - row - 1) / 2 + static_cast<std::size_t>(to - from - 1)];
}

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
  const int n = static_cast<int>(survey.stops.size());
  const int departures = n > 0 ? n - 1 : 0;
  if (progress) progress(0, departures);
  const FareMatrix matrix(route, rules, survey.stops);
  const CheapestOptions& cheapest = options.cheapest;
  std::optional<TicketKeys> keys;
  if (cheapest.maxTickets == 0) keys.emplace(matrix, cheapest.discount);
  survey.journeys.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(departures) / 2);
  for (int departure = 0; departure < departures; ++departure) {
    std::optional<KeyedPass> keyed;
    if (keys) keyed.emplace(*keys, n);
    if (keyed && keyed->run(departure)) {
      addJourneys(survey, matrix, *keyed, departure, cheapest.discount);
    } else {
      addJourneys(survey, matrix, LayeredPass{cheapestFrom(matrix, departure, cheapest)}, departure,
                  cheapest.discount);
    }
    if (progress) progress(departure + 1, departures);
  }
  return survey;
}

}  // namespace mizor
