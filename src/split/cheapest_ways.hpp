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
#include <vector>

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
  // After find(arrival), the ways of more than `maxTickets` tickets replaced
  // by the best of at most that many (ties as cheapest.hpp breaks them):
  // worked backwards from the arrival a layer a ticket, as far as a layer
  // makes a way cheaper, and only when some way has too many tickets, so
  // that a limit that holds costs nothing.
  void keepWithin(int maxTickets);
  // Of the last find: whether `departure` has a way (its through ticket is
  // for sale), its total and its tickets.
  bool reaches(int departure) const;
  int total(int departure) const;
  int tickets(int departure) const;
  // Where each of its tickets but the last ends, in route order, added to `splits`.
  void appendSplits(int departure, std::vector<int>& splits) const;
  // The key of the ticket from i to k, after the discount: its fare, or -1 when not for sale.
  int fare(int i, int k) const;

 private:
  struct Keys;
  struct Ways;
  struct Layers;
  std::unique_ptr<Keys> keys_;
  std::unique_ptr<Ways> ways_;
  std::unique_ptr<Layers> layers_;
};

}  // namespace mizor
