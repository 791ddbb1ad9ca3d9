// The cheapest way to buy a journey as any number of consecutive tickets.
//
// Every ticket stands alone: a ticket from a to b costs the through fare of a
// question from a to b (RoutePricer); no zone half is carried over from
// the through ticket, unlike the dialogue's one-split search. The optimum is
// a dynamic programme over the journey's stops in route order,
// d[j] = min over i < j of d[i] + fare(i, j), each fare priced once (n stops:
// n(n-1)/2 prices, then n(n-1)/2 steps); with a limit of T tickets, a table
// of T layers (exactly t tickets), T times the steps.
//
// Route order. A journey's stops are those of its route of legs, the
// departure first and the junction once (route/legs.hpp). On the dialogue's
// route, the whole route (route/whole_route.hpp) runs along line 1 from its end away
// from the junction to the junction, then along line 2 away from it; where
// the junction lies inside a line, with stations on both sides, one side of
// it is taken (RouteSides) and the other is left out: the journeys from or to
// that side are those of the other RouteSides.
//
// Ties: among equally cheap answers the fewest tickets, then the answer whose
// first differing split station lies nearer the departure.
//
// Not for sale: a ticket whose distance lies beyond the fare tables is
// never part of an answer; when the through ticket
// itself is beyond them there is no answer (CheapestStatus). A RunTimeError
// (a 16-bit step that overflows) propagates to the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fare/rule_tables.hpp"
#include "route/legs.hpp"
#include "route/route.hpp"
#include "route/whole_route.hpp"
#include "split/route_pricing.hpp"
#include "split/stop_check.hpp"
#include "split/ticket.hpp"

namespace mizor {

// One discount at a time, applied to every ticket inside the search.
enum class Discount : std::uint8_t {
  None,
  Child,    // 小児: half of each fare, fractions under 10 yen dropped
  Student,  // 学割: 20 % off a ticket of more than 100.0 operating km, fractions under 10 yen dropped
};

struct CheapestOptions {
  int maxTickets = 0;  // at most this many tickets; 0: no limit (below 0: std::invalid_argument)
  Discount discount = Discount::None;
};

// A ticket's fare after `discount`; `operatingKm10` is its operating distance
// (for a zone ticket, from the zone's centre).
int discountedFare(int fare, std::int16_t operatingKm10, Discount discount);

// One ticket of an answer.
struct AnswerTicket {
  Ticket ticket;  // stops, ends as ticketed, km10 priced, rule, mark, full fare
  int fare = 0;   // after the discount (ticket.fare without one)
};

enum class CheapestStatus : std::uint8_t {
  Found,
  ThroughBeyondTable,  // the through ticket is beyond the fare tables: no answer
};

struct CheapestAnswer {
  CheapestStatus status = CheapestStatus::Found;
  std::int16_t beyondKm10 = 0;        // the through distance refused, when ThroughBeyondTable
  std::vector<AnswerTicket> tickets;  // from the departure to the arrival, each starting where the last ended
  int total = 0;                      // the sum of the discounted fares
  int fullTotal = 0;                  // the sum of the full fares of the same tickets
  AnswerTicket through;               // the one-ticket answer, for the saving

  bool found() const { return status == CheapestStatus::Found; }
};

// The cheapest tickets from the first stop of the dialogue's route to its
// last (its ends placed), every ticket priced as its two lines' mode says.
CheapestAnswer cheapestTickets(const Route& route, const RuleTables& rules, const CheapestOptions& options = {});

// The cheapest tickets from the first stop of a route of legs to its last
// (the same rules and ties; every ticket priced by a RoutePricer); `stop`
// is asked once a row of prices.
CheapestAnswer cheapestTickets(const LegRoute& route, const RuleTables& rules, const CheapestOptions& options = {});
CheapestAnswer cheapestTickets(const RoutePricer& pricer, const CheapestOptions& options = {},
                               const StopCheck& stop = {});

// Every ticket between two stops of a route in route order (stops[i] to
// stops[j] for i < j), priced once. Construction throws RunTimeError when a
// price overflows; a ticket beyond the tables is recorded as not for sale.
// The matrix keeps what a pass reads of each ticket (its price); a whole
// ticket is priced again when asked for. The pricer must outlive the matrix;
// its tickets point into the rule tables (the zone centres), as every ticket
// does. Construction asks `stop` before each row (Stopped propagates).
class FareMatrix {
 public:
  explicit FareMatrix(const RoutePricer& pricer, const StopCheck& stop = {});

  const RoutePricer& pricer() const { return *pricer_; }
  int size() const { return pricer_->stopCount(); }
  // For i < j. A ticket's ends name their stops by position.
  bool forSale(int i, int j) const { return prices_[cell(i, j)].forSale(); }
  // Priced again; one not for sale holds only the distance refused (km10).
  Ticket ticket(int i, int j) const;
  // The distance the tables refused, when not for sale.
  std::int16_t beyondKm10(int i, int j) const { return prices_[cell(i, j)].refusedKm10(); }
  // What the search reads of a ticket, four bytes a ticket.
  using Price = StandAlonePrice;
  Price price(int i, int j) const { return prices_[cell(i, j)]; }

 private:
  std::size_t cell(int i, int j) const;
  void priceAll(const StopCheck& stop);

  const RoutePricer* pricer_;
  std::vector<Price> prices_;  // row i holds j = i + 1 .. size - 1
};

// The optimum from one departure to every later stop of a FareMatrix, a
// layer of the dynamic programme's table for each number of tickets, up to
// the limit or until a layer makes no stop cheaper (then no later one can).
// A single journey without a limit is worked backwards instead
// (cheapest_ways.hpp), the same answer in one pass. Answers are built on
// request.
class CheapestPass {
 public:
  CheapestPass(const FareMatrix& matrix, int departure, const CheapestOptions& options);

  int departure() const { return departure_; }
  // For departure < arrival < matrix.size(): whether there is an answer (the
  // through ticket is for sale), its total, its number of tickets and its
  // split stations (matrix indices, in route order).
  bool found(int arrival) const { return matrix_->forSale(departure_, arrival); }
  int total(int arrival) const;
  int ticketCount(int arrival) const;
  std::vector<int> splits(int arrival) const;
  CheapestAnswer answer(int arrival) const;

 private:
  struct Entry {
    int total = -1;  // -1: not reachable
    int parent = -1;
  };
  const Entry& entry(int layer, int stop) const { return table_[static_cast<std::size_t>(layer * width_ + stop)]; }
  Entry& entry(int layer, int stop) { return table_[static_cast<std::size_t>(layer * width_ + stop)]; }
  int fareOf(int i, int j) const;
  bool nearerFirst(int layer, int a, int b) const;
  bool better(const Entry& best, int total, int layer, int via) const;
  // Layers of one ticket more up to `most`, or until one makes no stop cheaper.
  void runLayers(int most);
  int bestLayer(int arrival) const;

  const FareMatrix* matrix_;
  int departure_;
  CheapestOptions options_;
  int width_;
  int layers_ = 0;            // of exactly 1, 2, ... tickets
  std::vector<Entry> table_;  // layer * width + stop
};

inline CheapestPass cheapestFrom(const FareMatrix& matrix, int departure, const CheapestOptions& options = {}) {
  return CheapestPass(matrix, departure, options);
}

}  // namespace mizor
