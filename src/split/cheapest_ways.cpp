#include "split/cheapest_ways.hpp"

#include <cstddef>
#include <cstring>

namespace mizor {

namespace {

// A journey's optimum costs no more than its through ticket, at most
// MaxFare, so a way on that costs more is part of no answer and counts as
// none; the keys stay within 32 bits, and the smallest key is one vectorised
// loop.
using WayKey = std::int32_t;
constexpr int TicketBits = 10;  // tickets up to 1023: routes of at most MaxWayStops stops
constexpr WayKey TicketMask = (WayKey{1} << TicketBits) - 1;
constexpr WayKey MaxFare = 32767;          // a fare is 16-bit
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
        if (!price.forSale()) continue;
        const WayKey fare = discountedFare(price.fare(), price.operatingKm10(), discount);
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
    found = arrival;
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
  int found = 0;  // the arrival of the last find
};

// The best ways of exactly t tickets to an arrival, a layer for each t from
// 0 (the arrival alone, 0 yen), each a row of keys as WaysTo's; beyond the
// arrival and where there is none, NoWay.
struct WayLayers {
  // Layers up to `most` tickets, or until one makes no way cheaper than the
  // layers before it (a way of more tickets then costs no less than one of
  // fewer, which wins the tie).
  void find(int arrival, const TicketKeys& tickets, int most) {
    const std::size_t width = tickets.stride + Lanes;
    rows.assign(1, std::vector<WayKey>(width, NoWay));
    rows[0][static_cast<std::size_t>(arrival)] = 0;
    best.assign(width, NoWay);
    const int to = wholeLanes(arrival + 1);
    for (int t = 1; t <= most; ++t) {
      rows.emplace_back(width, NoWay);
      bool cheaper = false;
      for (int i = arrival - 1; i >= 0; --i) {
        const WayKey way =
            smallestWay(tickets.row(i), rows[static_cast<std::size_t>(t) - 1].data(), (i + 1) / Lanes * Lanes, to);
        if (totalOf(way) > MaxFare) continue;
        rows[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)] = way;
        WayKey& known = best[static_cast<std::size_t>(i)];
        if (known == NoWay || totalOf(way) < totalOf(known)) {
          known = way;
          cheaper = true;
        }
      }
      if (!cheaper) break;
    }
  }

  // The stops where the best way from `departure` changes tickets, nearest first at each.
  void appendSplits(int departure, int arrival, const TicketKeys& tickets, std::vector<int>& splits) const {
    const int to = wholeLanes(arrival + 1);
    WayKey way = best[static_cast<std::size_t>(departure)];
    for (int at = departure, t = ticketsOf(way); t > 1; --t) {
      const std::vector<WayKey>& onward = rows[static_cast<std::size_t>(t) - 1];
      at = firstWay(tickets.row(at), onward.data(), (at + 1) / Lanes * Lanes, to, way);
      way = onward[static_cast<std::size_t>(at)];
      splits.push_back(at);
    }
  }

  std::vector<std::vector<WayKey>> rows;  // by tickets, by stop
  std::vector<WayKey> best;               // by stop: the best key of any layer
};

}  // namespace

struct CheapestWays::Keys : TicketKeys {
  using TicketKeys::TicketKeys;
};
struct CheapestWays::Ways : WaysTo {
  using WaysTo::WaysTo;
};
struct CheapestWays::Layers : WayLayers {
  std::vector<bool> taken;  // by departure: its way is the layers' (the last find's has too many tickets)
};

CheapestWays::CheapestWays(const FareMatrix& matrix, Discount discount)
    : keys_(std::make_unique<Keys>(matrix, discount)),
      ways_(std::make_unique<Ways>(*keys_)),
      layers_(std::make_unique<Layers>()) {}

CheapestWays::~CheapestWays() = default;

void CheapestWays::find(int arrival) {
  ways_->find(arrival, *keys_);
  layers_->taken.assign(static_cast<std::size_t>(arrival), false);
}

void CheapestWays::keepWithin(int maxTickets) {
  const int arrival = ways_->found;
  bool over = false;
  for (int i = 0; i < arrival && !over; ++i) over = reaches(i) && tickets(i) > maxTickets;
  if (!over) return;
  layers_->find(arrival, *keys_, maxTickets);
  for (int i = 0; i < arrival; ++i) {
    const std::size_t slot = static_cast<std::size_t>(i);
    if (!reaches(i) || tickets(i) <= maxTickets) continue;
    layers_->taken[slot] = true;
    ways_->keys[slot] = layers_->best[slot];
  }
}

void CheapestWays::appendSplits(int departure, std::vector<int>& splits) const {
  const int arrival = ways_->found;
  if (layers_->taken[static_cast<std::size_t>(departure)]) {
    layers_->appendSplits(departure, arrival, *keys_, splits);
    return;
  }
  for (int at = ways_->next[static_cast<std::size_t>(departure)]; at != arrival;
       at = ways_->next[static_cast<std::size_t>(at)]) {
    splits.push_back(at);
  }
}
bool CheapestWays::reaches(int departure) const { return ways_->keys[static_cast<std::size_t>(departure)] != NoWay; }
int CheapestWays::total(int departure) const { return totalOf(ways_->keys[static_cast<std::size_t>(departure)]); }
int CheapestWays::tickets(int departure) const { return ticketsOf(ways_->keys[static_cast<std::size_t>(departure)]); }
int CheapestWays::fare(int i, int k) const {
  WayKey key = keys_->key(i, k);
  return key == NoWay ? -1 : totalOf(key);
}

}  // namespace mizor
