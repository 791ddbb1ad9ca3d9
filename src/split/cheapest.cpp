#include "split/cheapest.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "fare/fare_tables.hpp"
#include "split/cheapest_ways.hpp"
#include "split/route_pricing.hpp"

namespace mizor {

namespace {

constexpr std::int16_t StudentKm10 = 1000;  // more than 100.0 km

}  // namespace

int discountedFare(int fare, std::int16_t operatingKm10, Discount discount) {
  switch (discount) {
    case Discount::Child:
      return fare / 2 / 10 * 10;
    case Discount::Student:
      return operatingKm10 > StudentKm10 ? fare * 8 / 100 * 10 : fare;
    case Discount::None:
      break;
  }
  return fare;
}

// ---------------------------------------------------------------------------

FareMatrix::FareMatrix(const RoutePricer& pricer, const StopCheck& stop) : pricer_(&pricer) { priceAll(stop); }

void FareMatrix::priceAll(const StopCheck& stop) {
  int n = size();
  std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n > 0 ? n - 1 : 0) / 2;
  prices_.resize(cells);
  StandAlonePrice* out = prices_.data();
  for (int i = 0; i + 1 < n; ++i) {
    stop();
    for (int j = i + 1; j < n; ++j) *out++ = pricer_->price(i, j);
  }
}

Ticket FareMatrix::ticket(int i, int j) const {
  Ticket ticket;
  if (!forSale(i, j)) {
    ticket.km10 = beyondKm10(i, j);
    return ticket;
  }
  return pricer_->ticket(i, j);
}

std::size_t FareMatrix::cell(int i, int j) const {
  // Rows before i hold (n-1) + (n-2) + ... + (n-i) cells.
  std::size_t n = static_cast<std::size_t>(size());
  std::size_t row = static_cast<std::size_t>(i);
  return row * (2 * n - row - 1) / 2 + static_cast<std::size_t>(j - i - 1);
}

// ---------------------------------------------------------------------------

CheapestPass::CheapestPass(const FareMatrix& matrix, int departure, const CheapestOptions& options)
    : matrix_(&matrix), departure_(departure), options_(options), width_(matrix.size()) {
  if (options_.maxTickets < 0) throw std::invalid_argument("maxTickets below 0");
  if (departure_ < 0 || departure_ >= width_) throw std::invalid_argument("departure outside the matrix");
  int span = width_ - departure_ - 1;
  int most = options_.maxTickets > 0 && options_.maxTickets < span ? options_.maxTickets : std::max(span, 1);
  runLayers(most);
}

int CheapestPass::fareOf(int i, int j) const {
  FareMatrix::Price price = matrix_->price(i, j);
  if (!price.forSale()) return -1;
  return discountedFare(price.fare(), price.operatingKm10(), options_.discount);
}

// Of two best paths of `layer` (the same number of tickets) ending at a and
// b, whether a's first differing stop lies nearer the departure. The best
// paths form a tree rooted at the departure: walking back in step, the last
// stops before the paths join are their first differences.
bool CheapestPass::nearerFirst(int layer, int a, int b) const {
  while (entry(layer, a).parent != entry(layer, b).parent) {
    a = entry(layer, a).parent;
    b = entry(layer, b).parent;
    --layer;
  }
  return a < b;
}

// Whether a path of `total` through `via` is better than `best`, both of
// `layer` + 1 tickets.
bool CheapestPass::better(const Entry& best, int total, int layer, int via) const {
  if (best.total < 0 || total < best.total) return true;
  if (total > best.total) return false;
  return nearerFirst(layer, via, best.parent);
}

// Layer t holds the best way of exactly t + 1 tickets to every stop. A layer
// that makes no stop cheaper than the layers before it ends the pass: a way
// of more tickets goes through a stop by a way of one ticket fewer, which
// costs no less than one of fewer tickets still, so no later layer can make
// any stop cheaper, and on a tie the fewer tickets win.
void CheapestPass::runLayers(int most) {
  table_.assign(static_cast<std::size_t>(width_), Entry{});
  std::vector<int> cheapest(static_cast<std::size_t>(width_), -1);  // over the layers so far
  for (int j = departure_ + 1; j < width_; ++j) {
    int fare = fareOf(departure_, j);
    if (fare >= 0) entry(0, j) = Entry{fare, departure_};
    cheapest[static_cast<std::size_t>(j)] = entry(0, j).total;
  }
  layers_ = 1;
  while (layers_ < most) {
    int layer = layers_;
    table_.resize(table_.size() + static_cast<std::size_t>(width_), Entry{});
    for (int i = departure_ + layer; i < width_; ++i) {
      const Entry from = entry(layer - 1, i);
      if (from.total < 0) continue;
      for (int j = i + 1; j < width_; ++j) {
        int fare = fareOf(i, j);
        if (fare < 0) continue;
        Entry& best = entry(layer, j);
        if (better(best, from.total + fare, layer - 1, i)) best = Entry{from.total + fare, i};
      }
    }
    ++layers_;
    bool cheaper = false;
    for (int j = departure_ + 1; j < width_; ++j) {
      int total = entry(layer, j).total;
      int& known = cheapest[static_cast<std::size_t>(j)];
      if (total >= 0 && (known < 0 || total < known)) {
        known = total;
        cheaper = true;
      }
    }
    if (!cheaper) break;
  }
}

// The layer of the answer to `arrival`: the cheapest, the fewest tickets on a tie.
int CheapestPass::bestLayer(int arrival) const {
  int chosen = 0;
  for (int layer = 1; layer < layers_; ++layer) {
    int total = entry(layer, arrival).total;
    int chosenTotal = entry(chosen, arrival).total;
    if (total >= 0 && (chosenTotal < 0 || total < chosenTotal)) chosen = layer;
  }
  return chosen;
}

int CheapestPass::total(int arrival) const { return entry(bestLayer(arrival), arrival).total; }

int CheapestPass::ticketCount(int arrival) const { return bestLayer(arrival) + 1; }

std::vector<int> CheapestPass::splits(int arrival) const {
  std::vector<int> reversed;
  int layer = bestLayer(arrival);
  for (int at = entry(layer, arrival).parent; at != departure_; at = entry(layer, at).parent) {
    --layer;
    reversed.push_back(at);
  }
  return std::vector<int>(reversed.rbegin(), reversed.rend());
}

namespace {

// The answer from `departure` to `arrival` by tickets ending at `splits`, then
// at the arrival; none when the through ticket is not for sale.
CheapestAnswer answerBy(const FareMatrix& matrix, Discount discount, int departure, int arrival,
                        const std::vector<int>& splits) {
  CheapestAnswer result;
  if (!matrix.forSale(departure, arrival)) {
    result.status = CheapestStatus::ThroughBeyondTable;
    result.beyondKm10 = matrix.beyondKm10(departure, arrival);
    return result;
  }
  auto answerTicket = [&](int i, int j) {
    Ticket t = matrix.ticket(i, j);
    return AnswerTicket{t, discountedFare(t.fare, t.operatingKm10, discount)};
  };
  result.through = answerTicket(departure, arrival);
  int from = departure;
  std::vector<int> ends = splits;
  ends.push_back(arrival);
  for (int to : ends) {
    result.tickets.push_back(answerTicket(from, to));
    result.total += result.tickets.back().fare;
    result.fullTotal += result.tickets.back().ticket.fare;
    from = to;
  }
  return result;
}

// The journey from the matrix's first stop to its last: the optimum worked
// backwards (with a limit the unlimited answer when it keeps the limit, the
// cheapest way with the fewest tickets being then within it, else layers of
// at most so many tickets); on a route of more stops than the keys hold, the
// layered pass.
CheapestAnswer cheapestOver(const FareMatrix& matrix, const CheapestOptions& options) {
  if (options.maxTickets < 0) throw std::invalid_argument("maxTickets below 0");
  const int last = matrix.size() - 1;
  if (!matrix.forSale(0, last)) return answerBy(matrix, options.discount, 0, last, {});
  if (matrix.size() > MaxWayStops) return cheapestFrom(matrix, 0, options).answer(last);
  CheapestWays ways(matrix, options.discount);
  ways.find(last);
  if (options.maxTickets > 0) ways.keepWithin(options.maxTickets);
  std::vector<int> splits;
  ways.appendSplits(0, splits);
  return answerBy(matrix, options.discount, 0, last, splits);
}

}  // namespace

CheapestAnswer CheapestPass::answer(int arrival) const {
  return answerBy(*matrix_, options_.discount, departure_, arrival,
                  found(arrival) ? splits(arrival) : std::vector<int>{});
}

// ---------------------------------------------------------------------------

CheapestAnswer cheapestTickets(const Route& route, const RuleTables& rules, const CheapestOptions& options) {
  return cheapestTickets(RoutePricer(route, rules, kindsOf(route)), options);
}

CheapestAnswer cheapestTickets(const LegRoute& route, const RuleTables& rules, const CheapestOptions& options) {
  return cheapestTickets(RoutePricer(route, rules), options);
}

CheapestAnswer cheapestTickets(const RoutePricer& pricer, const CheapestOptions& options, const StopCheck& stop) {
  return cheapestOver(FareMatrix(pricer, stop), options);
}

}  // namespace mizor
