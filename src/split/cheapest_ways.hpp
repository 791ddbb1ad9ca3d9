// The optimum without a ticket limit, worked backwards from an arrival: the
// cheapest way on from every earlier stop of a FareMatrix, each ticket's
// fare after the discount. The best way on from stop i is a key, its total
// times 1024 plus its tickets, and the stop its first ticket ends at: of the
// stops that give the smallest key, the nearest. Going on by the nearest next
// stop at every step gives, of the cheapest ways with the fewest tickets, the
// one whose first differing split station lies nearer the departure: the
// answer of the ties rule of cheapest.hpp. One pass an arrival, vectorised;
// used by cheapestTickets and by the survey.
#pragma once

#include <memory>

#include "split/cheapest.hpp"

namespace mizor {

// The most stops a route may have for the keys to hold any answer's tickets.
inline constexpr int MaxWayStops = 1024;

class CheapestWays {
 public:
  // Every ticket's key made once; the matrix (of at most MaxWayStops stops)
  // must outlive the ways.
  CheapestWays(const FareMatrix& matrix, Discount discount);
  ~CheapestWays();
  CheapestWays(const CheapestWays&) = delete;
  CheapestWays& operator=(const CheapestWays&) = delete;

  // The best way from every stop before `arrival` to it. Arrivals are asked
  // in route order (a later call reuses the earlier ones' places).
  void find(int arrival);
  // Of the last find: whether `departure` has a way (its through ticket is
  // for sale), its total, its tickets, and the stop its first ticket ends at.
  bool reaches(int departure) const;
  int total(int departure) const;
  int tickets(int departure) const;
  int next(int departure) const;
  // The key of the ticket from i to k, after the discount: its fare, or -1 when not for sale.
  int fare(int i, int k) const;

 private:
  struct Keys;
  struct Ways;
  std::unique_ptr<Keys> keys_;
  std::unique_ptr<Ways> ways_;
};

}  // namespace mizor
