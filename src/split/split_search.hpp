// The split search of one question: the through ticket, then every station
// strictly between the departure and the arrival tried as the split point,
// each judged against the cheapest split so far. The search computes only;
// the caller shows its result.
//
// A search that fails part-way (a distance beyond the fare tables, or a
// 16-bit step that overflows) keeps what it had judged and the failure, so
// that the trace can be shown up to that point before the failure is raised.
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <vector>

#include "fare/line_facts.hpp"
#include "fare/rule_tables.hpp"
#include "fare/tariff.hpp"
#include "route/stations.hpp"
#include "split/ticket.hpp"

namespace mizor {

// How many of the newest accepted candidates a trace remembers for the highlight.
inline constexpr std::size_t MaxShown = 30;

struct SplitCandidate {
  std::int16_t split = 0;  // the split station's position in route order
  bool atJunction = false;
  std::int16_t total = 0;  // the fares of its two tickets
  bool accepted = false;   // as cheap as the cheapest so far, or cheaper
};

// The two tickets of a split.
struct SplitTickets {
  Ticket first;   // departure to the split station
  Ticket second;  // split station to the arrival
};

// How far a search got before it failed.
enum class SearchStage : std::uint8_t {
  ThroughDistance,  // the through distance was not computed
  ThroughZones,     // the distance is known, the zone set-up failed
  ThroughFare,      // the zone set-up is done, the fare look-up failed
  Candidates,       // the through ticket is priced; `candidates` holds those judged
  Done,
};

struct SplitResult {
  std::int16_t throughDistance = 0;  // before any zone rule
  Ticket through;
  std::vector<SplitCandidate> candidates;  // in trace order
  std::int16_t bestTotal = 0;              // the through fare when no split is cheaper
  int best = -1;                           // index of the cheapest candidate tried last, or -1
  SplitTickets bestTickets;                // the tickets of candidate `best`, when there is one
  int tieCount = 1;                        // candidates (or the through ticket) at bestTotal, counted as judged
  SearchStage stage = SearchStage::Done;
  // Why the search stopped before stage Done: a ticket beyond the fare
  // tables (the distance they refused), or a RunTimeError.
  std::optional<std::int16_t> refusedKm10;
  std::exception_ptr failure;

  bool cheaperSplit() const { return bestTotal < through.fare; }
  // The indices of the accepted candidates that a trace remembers, oldest first.
  std::vector<int> remembered() const;
  // Records candidate `index` as accepted, the newest (the search judges in
  // trace order).
  void remember(int index) {
    newestAccepted_[acceptedCount_ % MaxShown] = index;
    ++acceptedCount_;
  }

 private:
  // The newest MaxShown accepted candidates, as a ring, and how many were accepted.
  std::array<int, MaxShown> newestAccepted_{};
  std::size_t acceptedCount_ = 0;
};

// A journey over two lines: line-1 stations from the departure towards the
// junction, the junction, line-2 stations from the junction to the arrival.
// The route's ends are the question's stations (placeEnds); a route whose
// ends are not is refused with std::invalid_argument. `facts`: the route's
// lines looked up once against `rules` (else by name).
SplitResult searchTwoLineSplits(const Route& route, const StationQuery& query, const RuleTables& rules,
                                const Tariff& tariff = Tariff::builtIn(), const RouteFacts* facts = nullptr);

// A journey along line 1 of `route`, a line alone (its mode already chosen for it).
SplitResult searchSingleLineSplits(const Route& route, const StationQuery& query, const RuleTables& rules,
                                   const Tariff& tariff = Tariff::builtIn(), const RouteFacts* facts = nullptr);

}  // namespace mizor
